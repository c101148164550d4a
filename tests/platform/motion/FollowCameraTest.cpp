#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/motion/FollowCamera.h"
#include "platform/motion/Vehicle.h"
#include "platform/motion/VehicleService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace tw {

using motion::FollowCamera;
using motion::Vehicle;
using motion::VehicleService;
namespace {

TEST(FollowCamera, SitsBehindAndAboveThePlayerAndLooksAtIt) {
  Engine engine;
  SceneObject* player = engine.createObject("Hero");
  player->setTag("Player");
  player->setPosition({10, 0, 0});
  player->setEulerAngles({0, 90, 0});  // facing +x
  auto* cam = engine.createObject("Cam")->addComponent<FollowCamera>();
  cam->followRate = 0;
  engine.frame(1.0 / 60);
  Vec3 p = cam->object().position();
  EXPECT_NEAR(p.x, 10 - cam->distance, 1e-3);
  EXPECT_NEAR(p.y, cam->height, 1e-3);
  EXPECT_NEAR(p.z, 0, 1e-3);
  EXPECT_GT(cam->object().forward().x, 0.8f);
}

TEST(FollowCamera, AWallBetweenThePlayerAndTheCameraPullsTheCameraInFrontOfIt) {
  Engine engine;
  SceneObject* player = engine.createObject("Hero");
  player->setTag("Player");
  SceneObject* wall = engine.createObject("Wall");
  wall->setPosition({0, 2, -4});  // across the way back, between the player (z 0) and the camera (z -7)
  wall->addComponent<BoxCollider>()->size = {20, 8, 1};
  auto* cam = engine.createObject("Cam")->addComponent<FollowCamera>();
  cam->followRate = 0;
  for (int i = 0; i < 3; ++i) engine.frame(1.0 / 60);
  Vec3 p = cam->object().position();
  EXPECT_GT(p.z, -3.5f);  // on the player's side of the wall
  EXPECT_LT(p.z, 0);
  EXPECT_GT(cam->object().forward().z, 0.3f);  // still looking at the player
}

// A creature (a body that moves) between the rider and the camera is looked over, not crowded against; the view
// comes back down once it has gone.
TEST(FollowCamera, ACreatureBetweenThePlayerAndTheCameraIsLookedOver) {
  Engine engine;
  SceneObject* player = engine.createObject("Hero");
  player->setTag("Player");
  SceneObject* creature = engine.createObject("Raptor");
  creature->setPosition({0, 1, -3});
  creature->addComponent<BoxCollider>()->size = {1, 2, 1};
  creature->addComponent<Rigidbody>()->isKinematic = true;
  auto* cam = engine.createObject("Cam")->addComponent<FollowCamera>();
  cam->followRate = 0;
  for (int i = 0; i < 5; ++i) engine.frame(1.0 / 60);
  Vec3 p = cam->object().position();
  EXPECT_NEAR(p.z, -cam->distance, 1e-3);  // not pulled in
  EXPECT_NEAR(p.y, cam->height + cam->riseOver, 1e-3);
  creature->setPosition({30, 1, 0});
  for (int i = 0; i < 5; ++i) engine.frame(1.0 / 60);
  EXPECT_NEAR(cam->object().position().y, cam->height, 1e-3);
}

TEST(FollowCamera, TheDrivenVehicleIsFollowedFromItsOwnDistanceAndHeightAndADriverlessOneIsNot) {
  Engine engine;
  SceneObject* bus = engine.createObject("Bus");
  bus->setPosition({30, 0, 0});
  bus->addComponent<Rigidbody>()->isKinematic = true;
  auto* vehicle = bus->addComponent<Vehicle>();
  SceneObject* rider = engine.createObject("Rider");
  rider->setTag("Player");
  VehicleService::get().setActiveVehicle(vehicle);  // active, nobody in it: the rider keeps the camera
  auto* cam = engine.createObject("Cam")->addComponent<FollowCamera>();
  cam->followRate = 0;
  cam->vehicleDistance = 17;
  cam->vehicleHeight = 7;
  engine.frame(1.0 / 60);
  EXPECT_EQ(cam->currentTarget(), rider);
  EXPECT_NEAR(cam->object().position().z, -cam->distance, 1e-3);
  rider->SetActive(false);
  VehicleService::get().setActiveVehicle(vehicle, rider);
  engine.frame(1.0 / 60);
  EXPECT_EQ(cam->currentTarget(), bus);
  Vec3 p = cam->object().position() - bus->position();
  EXPECT_NEAR(p.z, -17, 1e-3);
  EXPECT_NEAR(p.y, 7, 1e-3);
  cam->vehicleDistance = cam->vehicleHeight = 0;  // unset: the distance and height on foot
  engine.frame(1.0 / 60);
  p = cam->object().position() - bus->position();
  EXPECT_NEAR(p.z, -cam->distance, 1e-3);
  EXPECT_NEAR(p.y, cam->height, 1e-3);
}

TEST(FollowCamera, WithNothingToFollowStaysPut) {
  Engine engine;
  auto* cam = engine.createObject("Cam")->addComponent<FollowCamera>();
  cam->object().setPosition({1, 2, 3});
  engine.frame(1.0 / 60);
  EXPECT_EQ(cam->object().position(), (Vec3{1, 2, 3}));
}

// How far the camera looks below (positive) or above the horizon, in degrees.
float pitchOf(const SceneObject& camera) {
  Vec3 f = camera.forward();
  return std::atan2(-f.y, std::sqrt(f.x * f.x + f.z * f.z)) * kRadToDeg;
}

struct Walk {
  Engine engine;
  SceneObject* player = engine.createObject("Hero");
  FollowCamera* cam = nullptr;
  Walk() {
    player->setTag("Player");
    cam = engine.createObject("Cam")->addComponent<FollowCamera>();
    engine.frame(1.0 / 60);  // behind the player, looking along +z
  }
  // The player walks `seconds` at 4 units a second along `heading` (degrees about y), facing that way.
  void walk(float heading, double seconds) {
    player->setEulerAngles({0, heading, 0});
    Vec3 step = Vec3{std::sin(heading * kDegToRad), 0, std::cos(heading * kDegToRad)} * (4.0f / 60);
    for (int i = 0; i < int(seconds * 60); ++i) {
      player->setPosition(player->position() + step);
      engine.frame(1.0 / 60);
    }
  }
};

// Walking back towards the camera or sideways moves the rider on screen; the view keeps its bearing, so the
// camera-relative input keeps meaning the same direction.
TEST(FollowCamera, OnFootTheViewKeepsItsBearingWhenTheRiderWalksBackOrSideways) {
  for (float heading : {180.0f, 90.0f, -90.0f, 120.0f}) {
    Walk w;
    w.walk(heading, 3);
    EXPECT_NEAR(w.cam->bearing(), 0, 1e-3) << "walking along " << heading;
    Vec3 behind = w.player->position() - Vec3{0, 0, w.cam->distance};
    EXPECT_NEAR(w.cam->object().position().x, behind.x, 1.0f) << heading;
    EXPECT_NEAR(w.cam->object().position().z, behind.z, 1.0f) << heading;
    EXPECT_GT(w.cam->object().forward().z, 0.8f) << "still looking along +z after walking along " << heading;
  }
}

// Walking away from the view, off to one side, draws the view round behind the rider.
TEST(FollowCamera, OnFootARiderWalkingAwayDrawsTheViewRoundBehindIt) {
  Walk w;
  w.walk(40, 4);
  EXPECT_NEAR(w.cam->bearing(), 40, 1) << "the view swung behind";
}

// The view never tilts further than maxPitch from level, wherever the camera ends up against the target.
TEST(FollowCamera, ThePitchStaysWithinItsBoundsSoTheHorizonStaysInView) {
  struct Case {
    float distance, height, lookHeight;
  };
  for (Case c : {Case{7, 3.5f, 1.2f}, {0, 10, 0}, {0.5f, 20, 0}, {7, -5, 1.2f}, {0, -10, 0}, {100, 3, 1}}) {
    Walk w;
    w.cam->distance = c.distance, w.cam->height = c.height, w.cam->lookHeight = c.lookHeight;
    w.walk(180, 1);
    float pitch = pitchOf(w.cam->object());
    EXPECT_LE(std::fabs(pitch), w.cam->maxPitch + 0.1f) << c.distance << ", " << c.height;
  }
  Walk level;  // the default placement looks down at the rider, within the bounds
  EXPECT_NEAR(pitchOf(level.cam->object()), std::atan2(3.5f - 1.2f, 7.0f) * kRadToDeg, 0.5f);
}

}  // namespace
}  // namespace tw
