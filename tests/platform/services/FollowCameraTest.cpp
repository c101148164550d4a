#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/FollowCamera.h"
#include "platform/services/Vehicle.h"
#include "platform/services/VehicleService.h"

namespace tw {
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

TEST(FollowCamera, TheActiveVehicleIsFollowedFromItsOwnDistanceAndHeight) {
  Engine engine;
  SceneObject* bus = engine.createObject("Bus");
  bus->addComponent<Rigidbody>()->isKinematic = true;
  VehicleService::get().setActiveVehicle(bus->addComponent<Vehicle>());
  auto* cam = engine.createObject("Cam")->addComponent<FollowCamera>();
  cam->followRate = 0;
  cam->vehicleDistance = 17;
  cam->vehicleHeight = 7;
  engine.frame(1.0 / 60);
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

}  // namespace
}  // namespace tw
