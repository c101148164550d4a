/*
 * Drives a vehicle over flat ground in a real physics scene and checks its springs, throttle,
 * steering and reverse, and how a player gets in and out. Input is held or tapped through Input,
 * the scene is stepped, and the results are read from the car's position and from VehicleService,
 * which knows the active vehicle, its driver and whether the prompt is showing. Only the active
 * vehicle answers the axes, so the driving tests make it active first, directly or by letting a
 * walker enter. A vehicle can also be active without a driver, which two of the tests rely on.
 */
#include <gtest/gtest.h>

#include "../physics/PhysicsTestScene.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/services/WalkingCharacter.h"
#include "platform/services/WalkingInput.h"
#include "platform/services/Vehicle.h"
#include "platform/services/VehicleService.h"

namespace tw::test {
namespace {

class VehicleTest : public ::testing::Test {
 protected:
  // The ground is 1 thick and centred at -0.5, so its top lies at y = 0. The car starts a little
  // above its resting height and settles during the first steps.
  void SetUp() override {
    box(engine, "Ground", {0, -0.5f, 0}, {400, 1, 400});
    car = box(engine, "Car", {0, 1.2f, 0}, {1.8f, 1, 4});
    car->addComponent<Rigidbody>()->mass = 1200;
    vehicle = car->addComponent<Vehicle>();
  }
  // The hook is shared by all tests, and one test installs a lambda that refers to its own local
  // counter. Left in place, it would write to that counter after the test had ended.
  void TearDown() override { VehicleService::setPromptHook({}); }
  // The height given should be the radius, 0.4, for the ball to rest on the ground. The Player tag
  // marks it as the one who can enter vehicles.
  SceneObject* walker(Vec3 at) {
    SceneObject* p = ball(engine, "Walker", at, 0.4f, {}, true);
    p->setTag("Player");
    return p;
  }
  Engine engine;
  SceneObject* car = nullptr;
  Vehicle* vehicle = nullptr;
};

TEST_F(VehicleTest, ItRestsOnItsWheelsAndOnlyTheActiveVehicleAnswersTheThrottle) {
  Input::get().holdAxis("Vertical", 1);
  steps(engine, 200);  // long enough to fall asleep on its springs
  EXPECT_EQ(vehicle->wheelsOnGround(), 4);
  EXPECT_NEAR(car->position().z, 0, 0.05f);  // not the player's: the throttle does nothing
  float rideHeight = car->position().y;
  // The body is 1 high, so with its centre above 0.6 there is at least 0.1 between its underside
  // and the ground.
  EXPECT_GT(rideHeight, 0.6f);  // the body hangs on its springs, clear of the ground
  // The throttle has been held since the start, so becoming active is the only change. It must
  // also wake the car if it has fallen asleep.
  VehicleService::get().setActiveVehicle(vehicle);
  steps(engine, 100);
  EXPECT_GT(car->position().z, 5);  // forward is the car's +z
  EXPECT_NEAR(car->position().x, 0, 0.2f);
  EXPECT_GT(vehicle->forwardSpeed(), 3);
  Input::get().releaseAxis("Vertical");
  steps(engine, 500);
  EXPECT_NEAR(vehicle->forwardSpeed(), 0, 0.05f);  // the idle brake stops it
}

TEST_F(VehicleTest, SteeringRightTurnsItsHeadingRightAndPullingBackReverses) {
  VehicleService::get().setActiveVehicle(vehicle);
  Input::get().holdAxis("Vertical", 1);
  Input::get().holdAxis("Horizontal", 1);
  steps(engine, 100);
  EXPECT_GT(car->position().x, 0.5f);  // right is +x
  float heading = car->eulerAngles().y;
  // The two bounds together rule out a left turn, whether it would read as -30 or as 330 degrees.
  EXPECT_GT(heading, 10);
  EXPECT_LT(heading, 180);
  Input::get().releaseAxis("Horizontal");
  Input::get().holdAxis("Vertical", -1);
  // The car is still rolling forward when the axis is pulled back, so the steps have to cover both
  // the stopping and the reversing.
  steps(engine, 300);
  EXPECT_LT(vehicle->forwardSpeed(), -0.5f);
}

TEST_F(VehicleTest, ItDrivesThroughATriggerWithoutLosingItsWheels) {
  box(engine, "Zone", {0, 1, 6}, {10, 4, 4}, true);
  VehicleService::get().setActiveVehicle(vehicle);
  Input::get().holdAxis("Vertical", 0.5f);
  int least = 4;
  for (int i = 0; i < 200; ++i) {
    steps(engine, 1);
    // The first steps are left out because the car is still dropping onto its springs and its
    // wheels may be off the ground.
    if (i > 50) least = std::min(least, vehicle->wheelsOnGround());
  }
  EXPECT_EQ(least, 4);
  // The zone is 4 deep around z = 6 and so ends at z = 8. Being past that shows the car really
  // went through it.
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
  // The hook runs on every step while the prompt shows, so five steps beside the car make five
  // calls.
  EXPECT_EQ(prompts, 5);

  Input::get().pressButton(VehicleService::kEnterButton);
  steps(engine, 1);
  EXPECT_FALSE(p->activeSelf());
  EXPECT_EQ(VehicleService::get().activeVehicle(), vehicle);
  EXPECT_EQ(VehicleService::get().driver(), p);
  EXPECT_FALSE(VehicleService::get().showPrompt());
  steps(engine, 3);
  // The count stands still while the player is driving, as no prompt is offered then.
  EXPECT_EQ(prompts, 5);

  // The key does the same as the button, and with a driver seated the same input means getting
  // out.
  Input::get().tapKey(VehicleService::kEnterKey);
  steps(engine, 1);
  EXPECT_TRUE(p->activeSelf());
  EXPECT_EQ(VehicleService::get().activeVehicle(), nullptr);
  // The exit offset is in the car's own space, so it has to be transformed to give a point in the
  // world beside the car.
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
  // The player object is inactive while seated but is still moved with the car, so anything that
  // tracks its position keeps working.
  EXPECT_NEAR(distance(p->position(), car->position()), 0, 0.01f);
}

TEST_F(VehicleTest, BesideAnotherVehicleTheEnterInputGetsInItWhileADriverlessOneIsActive) {
  // The van stands 20 away from the active car, with the walker 2 from the van's centre and far
  // out of the car's reach. The input must therefore pick the van and make it active in place of
  // the car.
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

TEST_F(VehicleTest, DrivingAVehicleActiveWithoutADriverHoldsTheWalkerStillAndTheEnterInputPutsTheWalkerBesideIt) {
  SceneObject* p = engine.createObject("Rider");
  p->setTag("Player");
  p->setPosition({20, 0.05f, 0});
  auto* capsule = p->addComponent<CapsuleCollider>();
  // With its centre at 0.9 and a height of 1.8 the capsule ends exactly at the object's origin, so
  // the rider's position is that of its feet.
  capsule->center = {0, 0.9f, 0};
  capsule->height = 1.8f;
  capsule->radius = 0.4f;
  p->addComponent<Rigidbody>()->mass = 70;
  p->addComponent<WalkingCharacter>();
  p->addComponent<WalkingInput>();
  VehicleService::get().setActiveVehicle(vehicle);  // as activeOnStart with no driver
  Input::get().holdAxis("Vertical", 1);
  steps(engine, 100);
  Input::get().releaseAxis("Vertical");
  EXPECT_GT(car->position().z, 5);
  EXPECT_NEAR(p->position().z, 0, 0.05f);  // the same throttle moved only the vehicle
  EXPECT_TRUE(p->activeSelf());

  // The rider never got in and stands far from the car, yet leaving a driverless vehicle brings it
  // to the car's exit point.
  Input::get().tapKey(VehicleService::kEnterKey);
  steps(engine, 1);
  EXPECT_EQ(VehicleService::get().activeVehicle(), nullptr);
  EXPECT_NEAR(distance(p->position(), car->transformPoint(vehicle->exitOffset)), 0, 0.1f);
  // The same axis that moved only the car before must now move only the rider, as no vehicle is
  // active any more.
  Input::get().holdAxis("Vertical", 1);
  steps(engine, 50);
  Input::get().releaseAxis("Vertical");
  EXPECT_GT(distance(p->position(), car->transformPoint(vehicle->exitOffset)), 1);  // on foot it walks again
}

}  // namespace
}  // namespace tw::test
