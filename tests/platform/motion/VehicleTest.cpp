#include <gtest/gtest.h>

#include "../physics/PhysicsTestScene.h"
#include "platform/input/Input.h"
#include "platform/motion/Vehicle.h"
#include "platform/motion/VehicleService.h"
#include "platform/motion/WalkingCharacter.h"
#include "platform/motion/WalkingInput.h"
#include "platform/physics/CapsuleCollider.h"

namespace tw::test {

using motion::Vehicle;
using motion::VehicleService;
using motion::WalkingCharacter;
using motion::WalkingInput;
namespace {

class VehicleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    box(engine, "Ground", {0, -0.5f, 0}, {400, 1, 400});
    car = box(engine, "Car", {0, 1.2f, 0}, {1.8f, 1, 4});
    car->addComponent<Rigidbody>()->mass = 1200;
    vehicle = car->addComponent<Vehicle>();
  }
  void TearDown() override { VehicleService::setPromptHook({}); }
  SceneObject* walker(Vec3 at) {
    SceneObject* p = ball(engine, "Walker", at, 0.4f, {}, true);
    p->setTag("Player");
    return p;
  }
  // A rider that walks on the controls.
  SceneObject* rider(Vec3 at) {
    SceneObject* p = engine.createObject("Rider");
    p->setTag("Player");
    p->setPosition(at);
    auto* capsule = p->addComponent<CapsuleCollider>();
    capsule->center = {0, 0.9f, 0};
    capsule->height = 1.8f;
    capsule->radius = 0.4f;
    p->addComponent<Rigidbody>()->mass = 70;
    p->addComponent<WalkingCharacter>();
    p->addComponent<WalkingInput>();
    return p;
  }
  // Makes the car the active vehicle with someone sitting in it, so the controls drive it.
  void seatDriver() {
    SceneObject* d = engine.createObject("Driver");
    d->SetActive(false);
    VehicleService::get().setActiveVehicle(vehicle, d);
  }
  Engine engine;
  SceneObject* car = nullptr;
  Vehicle* vehicle = nullptr;
};

TEST_F(VehicleTest, ItRestsOnItsWheelsAndOnlyTheDrivenVehicleAnswersTheThrottle) {
  Input::get().holdAxis("Vertical", 1);
  steps(engine, 200);  // long enough to fall asleep on its springs
  EXPECT_EQ(vehicle->wheelsOnGround(), 4);
  EXPECT_NEAR(car->position().z, 0, 0.05f);  // not the player's: the throttle does nothing
  float rideHeight = car->position().y;
  EXPECT_GT(rideHeight, 0.6f);  // the body hangs on its springs, clear of the ground
  seatDriver();
  steps(engine, 100);
  EXPECT_GT(car->position().z, 5);  // forward is the car's +z
  EXPECT_NEAR(car->position().x, 0, 0.2f);
  EXPECT_GT(vehicle->forwardSpeed(), 3);
  Input::get().releaseAxis("Vertical");
  steps(engine, 500);
  EXPECT_NEAR(vehicle->forwardSpeed(), 0, 0.05f);  // the idle brake stops it
}

TEST_F(VehicleTest, SteeringRightTurnsItsHeadingRightAndPullingBackReverses) {
  seatDriver();
  Input::get().holdAxis("Vertical", 1);
  Input::get().holdAxis("Horizontal", 1);
  steps(engine, 100);
  EXPECT_GT(car->position().x, 0.5f);  // right is +x
  float heading = car->eulerAngles().y;
  EXPECT_GT(heading, 10);
  EXPECT_LT(heading, 180);
  Input::get().releaseAxis("Horizontal");
  Input::get().holdAxis("Vertical", -1);
  steps(engine, 300);
  EXPECT_LT(vehicle->forwardSpeed(), -0.5f);
}

TEST_F(VehicleTest, ItDrivesThroughATriggerWithoutLosingItsWheels) {
  box(engine, "Zone", {0, 1, 6}, {10, 4, 4}, true);
  seatDriver();
  Input::get().holdAxis("Vertical", 0.5f);
  int least = 4;
  for (int i = 0; i < 200; ++i) {
    steps(engine, 1);
    if (i > 50) least = std::min(least, vehicle->wheelsOnGround());
  }
  EXPECT_EQ(least, 4);
  EXPECT_GT(car->position().z, 8);
}

TEST_F(VehicleTest, WithinReachThePromptShowsAndTheEnterInputPutsThePlayerInAndOut) {
  int prompts = 0;
  VehicleService::setPromptHook([&] { ++prompts; });
  SceneObject* p = walker({10, 0.4f, 0});
  steps(engine, 5);
  EXPECT_FALSE(VehicleService::get().showPrompt());
  EXPECT_EQ(prompts, 0);
  p->setPosition({3, 0.4f, 0});
  steps(engine, 5);
  EXPECT_TRUE(VehicleService::get().showPrompt());
  EXPECT_EQ(prompts, 5);

  Input::get().pressButton(VehicleService::kEnterButton);
  steps(engine, 1);
  EXPECT_FALSE(p->activeSelf());
  EXPECT_EQ(VehicleService::get().activeVehicle(), vehicle);
  EXPECT_EQ(VehicleService::get().driver(), p);
  EXPECT_FALSE(VehicleService::get().showPrompt());
  steps(engine, 3);
  EXPECT_EQ(prompts, 5);

  Input::get().tapKey(VehicleService::kEnterKey);
  steps(engine, 1);
  EXPECT_TRUE(p->activeSelf());
  EXPECT_EQ(VehicleService::get().activeVehicle(), vehicle);  // still the level's vehicle, without a driver
  EXPECT_EQ(VehicleService::get().driver(), nullptr);
  Vec3 door = car->transformPoint(vehicle->exitOffset);
  EXPECT_NEAR(distance(p->position(), door), 0, 0.1f);
  EXPECT_TRUE(VehicleService::get().showPrompt());  // still beside it
  vehicle->enterable = false;
  steps(engine, 1);
  EXPECT_FALSE(VehicleService::get().showPrompt());
}

TEST_F(VehicleTest, TheSeatedPlayerRidesAlongSoWhatFollowsThePlayerFollowsTheVehicle) {
  SceneObject* p = walker({3, 0.4f, 0});
  steps(engine, 2);
  Input::get().pressButton(VehicleService::kEnterButton);
  steps(engine, 1);
  ASSERT_EQ(VehicleService::get().driver(), p);
  Input::get().holdAxis("Vertical", 1);
  steps(engine, 100);
  Input::get().releaseAxis("Vertical");
  EXPECT_GT(car->position().z, 5);
  EXPECT_NEAR(distance(p->position(), car->position()), 0, 0.01f);
}

TEST_F(VehicleTest, BesideAnotherVehicleTheEnterInputGetsInItWhileADriverlessOneIsActive) {
  SceneObject* van = box(engine, "Van", {20, 1.2f, 0}, {1.8f, 1, 4});
  van->addComponent<Rigidbody>()->mass = 1200;
  auto* other = van->addComponent<Vehicle>();
  SceneObject* p = walker({22, 0.4f, 0});
  VehicleService::get().setActiveVehicle(vehicle);
  steps(engine, 2);
  EXPECT_TRUE(VehicleService::get().showPrompt());
  Input::get().tapKey(VehicleService::kEnterKey);
  steps(engine, 1);
  EXPECT_EQ(VehicleService::get().activeVehicle(), other);
  EXPECT_EQ(VehicleService::get().driver(), p);
  EXPECT_FALSE(p->activeSelf());
}

// Active is not driven: a vehicle made active without a driver takes no throttle, brake or steering; the same
// controls walk the player, and the enter input far from any vehicle does nothing.
TEST_F(VehicleTest, AVehicleActiveWithoutADriverTakesNoControlsAndTheWalkerKeepsThem) {
  SceneObject* p = rider({20, 0.05f, 0});
  VehicleService::get().setActiveVehicle(vehicle);  // as activeOnStart, before the rider is spawned
  Input::get().holdAxis("Vertical", 1);
  Input::get().holdAxis("Horizontal", 1);
  steps(engine, 100);
  EXPECT_EQ(vehicle->engineForce(), 0);
  EXPECT_EQ(vehicle->steering(), 0);
  Input::get().releaseAxis("Horizontal");
  Input::get().releaseAxis("Vertical");
  EXPECT_NEAR(car->position().z, 0, 0.05f);
  EXPECT_GT(distance(p->position(), Vec3{20, 0.05f, 0}), 3);  // the throttle walked the player instead

  Vec3 at = p->position();
  Input::get().tapKey(VehicleService::kEnterKey);
  steps(engine, 1);
  EXPECT_EQ(VehicleService::get().driver(), nullptr);
  EXPECT_EQ(VehicleService::get().activeVehicle(), vehicle);
  EXPECT_NEAR(distance(p->position(), at), 0, 0.1f);
}

// The seated player takes the vehicle's heading with its position, so the map and its arrow turn with it.
TEST_F(VehicleTest, TheSeatedPlayerTurnsWithTheVehicle) {
  SceneObject* p = walker({3, 0.4f, 0});
  steps(engine, 2);
  Input::get().pressButton(VehicleService::kEnterButton);
  steps(engine, 1);
  ASSERT_EQ(VehicleService::get().driver(), p);
  Input::get().holdAxis("Vertical", 1);
  Input::get().holdAxis("Horizontal", 1);
  steps(engine, 150);
  Input::get().releaseAxis("Horizontal");
  Input::get().releaseAxis("Vertical");
  Vec3 f = car->forward(), g = p->forward();
  float carHeading = std::atan2(f.x, f.z) * kRadToDeg, riderHeading = std::atan2(g.x, g.z) * kRadToDeg;
  EXPECT_GT(std::fabs(carHeading), 20);
  EXPECT_NEAR(std::remainder(riderHeading - carHeading, 360.0f), 0, 0.5f);
  EXPECT_NEAR(g.y, 0, 1e-4f);  // upright
}

}  // namespace
}  // namespace tw::test
