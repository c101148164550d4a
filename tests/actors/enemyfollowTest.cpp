#include "actors/enemyfollow.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/motion/Vehicle.h"
#include "platform/motion/VehicleService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace tw::test {

using motion::Vehicle;
using motion::VehicleService;
namespace {

constexpr double kFrame = 1.0 / 60;

// A creature off any nav-mesh at the origin, and the player's active bus, held still, on the x axis.
class Chaser : public ::testing::Test {
 protected:
  Chaser() {
    creature = engine.createObject("Rex");
    agent = creature->addComponent<NavMeshAgent>();
    anim = creature->addComponent<Animator>();
    chase = creature->addComponent<enemyfollow>();
    // The chase runs while this flag is false. It is true by default, and then the creature stands
    // still, as a later test shows.
    chase->isActive = false;
    bus = engine.createObject("Bus");
    bus->setPosition({30, 0, 0});
    bus->addComponent<BoxCollider>();
    bus->addComponent<Rigidbody>()->isKinematic = true;
    vehicle = bus->addComponent<Vehicle>();
    // The service is reached through one global accessor, so the vehicle is set anew for each
    // test, well before the creature looks it up at two seconds.
    VehicleService::get().setActiveVehicle(vehicle);
  }
  void run(double seconds) {
    // Rounds to the nearest whole frame, so 1.9 s is 114 frames and kFrame is one.
    for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) engine.frame(kFrame);
  }
  int rex() const { return anim->GetInteger("RexAnim"); }
  int dime() const { return anim->GetInteger("dimeint"); }

  Engine engine;
  SceneObject* creature = nullptr;
  NavMeshAgent* agent = nullptr;
  Animator* anim = nullptr;
  enemyfollow* chase = nullptr;
  SceneObject* bus = nullptr;
  Vehicle* vehicle = nullptr;
};

TEST_F(Chaser, DormantForTwoSecondsThenChasesTheActiveVehicle) {
  run(1.9);
  EXPECT_FALSE(chase->startBool);
  EXPECT_EQ(rex(), 0);
  run(0.2);
  EXPECT_TRUE(chase->startBool);
  EXPECT_EQ(rex(), 1);
  EXPECT_EQ(dime(), 1);
  EXPECT_NEAR(distance(agent->destination(), bus->position()), 0, 1e-5);
}

TEST_F(Chaser, RangesCloseChasingAndOutOfReach) {
  run(2.1);
  struct Row {
    float at;
    int state;          // RexAnim and dimeint after the frame; -1: left as they were
    bool renews;        // the destination moves to the bus
  };
  // Both limits belong to the chase: 50 and 10 give state 1. The order of the rows matters, since
  // each row that does not renew is checked against the destination left by the row before: at
  // 9.99 it must still be 10.
  for (Row r : {Row{50, 1, true}, Row{50.01f, -1, false}, Row{10, 1, true}, Row{9.99f, 2, false}, Row{30, 1, true}}) {
    SCOPED_TRACE(r.at);
    // Seven is not a state the creature sets, so finding it afterwards means the frame wrote
    // nothing.
    anim->SetInteger("RexAnim", 7);
    anim->SetInteger("dimeint", 7);
    // Read before the bus moves, as a renewal in the next frame would overwrite it.
    Vec3 before = agent->destination();
    bus->setPosition({r.at, 0, 0});
    run(kFrame);
    EXPECT_EQ(rex(), r.state < 0 ? 7 : r.state);
    EXPECT_EQ(dime(), r.state < 0 ? 7 : r.state);
    Vec3 expected = r.renews ? bus->position() : before;
    EXPECT_NEAR(distance(agent->destination(), expected), 0, 1e-4);
  }
}

TEST_F(Chaser, WithTheDefaultIsActiveItNeverMovesNorAnimates) {
  chase->isActive = true;
  run(3);
  // The start still happens after two seconds; the flag holds back the movement and the animation,
  // not the lookup.
  EXPECT_TRUE(chase->startBool);
  EXPECT_EQ(rex(), 0);
  EXPECT_EQ(dime(), 0);
  EXPECT_NEAR(distance(agent->destination(), creature->position()), 0, 1e-6);
}

TEST_F(Chaser, TheVehicleIsTakenOnceAndNoVehicleLeavesItDormantForGood) {
  run(2.1);
  SceneObject* car = engine.createObject("Car");
  car->addComponent<Rigidbody>()->isKinematic = true;
  VehicleService::get().setActiveVehicle(car->addComponent<Vehicle>());
  // Searching again with another vehicle active must not change the target: the destination stays
  // at the bus at 30, not the car at 20.
  chase->FindPlayer();
  car->setPosition({20, 0, 0});
  run(kFrame);
  EXPECT_NEAR(distance(agent->destination(), bus->position()), 0, 1e-5);

  engine.destroyImmediate(bus);  // the pursued vehicle gone: nothing more happens
  anim->SetInteger("RexAnim", 7);
  run(0.2);
  EXPECT_EQ(rex(), 7);

  SceneObject* other = engine.createObject("Late");
  other->addComponent<NavMeshAgent>();
  other->addComponent<Animator>();
  auto* late = other->addComponent<enemyfollow>();
  // Cleared before the newcomer's two seconds are over, so its lookup finds no vehicle and it does
  // not start.
  VehicleService::get().setActiveVehicle(nullptr);
  run(2.1);
  EXPECT_FALSE(late->startBool);
}

}  // namespace
}  // namespace tw::test
