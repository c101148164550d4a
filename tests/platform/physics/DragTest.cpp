#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "PhysicsTestScene.h"

namespace tw::test {
namespace {

TEST(Drag, EachStepScalesTheVelocityByOneMinusDragTimesTheStep) {
  struct Case {
    float drag;
    float after;  // speed after one 0.02 s step from 10
  };
  for (Case c : {Case{0, 10}, Case{5, 9}, Case{30, 4}, Case{100, 0}}) {
    SCOPED_TRACE(c.drag);
    Engine engine;
    SceneObject* b = ball(engine, "B", {0, 0, 0}, 0.5f, {10, 0, 0});
    b->getComponent<Rigidbody>()->drag = c.drag;
    steps(engine, 1);
    EXPECT_NEAR(b->getComponent<Rigidbody>()->velocity.x, c.after, 1e-4);
  }
}

// A ball rolling on the ground at 5 units/s, then given `drag`: its speed one second later.
float speedAfterASecondOf(float drag) {
  Engine engine;
  box(engine, "Ground", {0, -0.5f, 0}, {400, 1, 400});
  SceneObject* b = ball(engine, "Ball", {0, 0.5f, 0}, 0.5f, {5, 0, 0}, true);
  auto* rb = b->getComponent<Rigidbody>();
  steps(engine, 50);  // friction turns the slide into a roll
  float rolling = rb->velocity.length();
  EXPECT_GT(rolling, 3);
  rb->drag = drag;
  steps(engine, 50);
  return rb->velocity.length() / rolling;
}

TEST(Drag, ThirtyStopsARollingBodyWithinASecondWhileAHundredthBarelySlowsIt) {
  EXPECT_LT(speedAfterASecondOf(30), 0.01f);
  EXPECT_GT(speedAfterASecondOf(0.05f), 0.9f);
}

// Linear drag slows going, angular drag slows turning; neither touches the other.
TEST(Drag, LinearDragLeavesTurningAloneWhileAngularDragSlowsIt) {
  struct Case {
    float drag, angularDrag;
    float speed, spin;  // after ten 0.02 s steps from 10 units/s and 10 rad/s
  };
  for (Case c : {Case{30, 0, 0.001f, 10}, Case{0, 5, 10, 3.4868f}, Case{30, 5, 0.001f, 3.4868f}}) {
    SCOPED_TRACE(testing::Message() << "drag " << c.drag << ", angularDrag " << c.angularDrag);
    Engine engine;
    SceneObject* b = ball(engine, "B", {0, 0, 0}, 0.5f, {10, 0, 0});
    auto* rb = b->getComponent<Rigidbody>();
    rb->drag = 0;
    rb->angularDrag = 0;
    steps(engine, 1);  // the body exists from its first step
    PhysicsWorld::get().bodyOf(*rb)->setAngularVelocity(btVector3(0, 10, 0));
    rb->drag = c.drag;
    rb->angularDrag = c.angularDrag;
    steps(engine, 10);
    EXPECT_NEAR(rb->velocity.length(), c.speed, 1e-3);
    EXPECT_NEAR(rb->angularVelocity().y, c.spin, 1e-3);
  }
}

}  // namespace
}  // namespace tw::test
