// Bodies given values past what the simulation holds: each is refused or put back with one message naming its
// object, and no placement ever turns to NaN.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <functional>

#include "PhysicsTestScene.h"
#include "platform/core/Log.h"

namespace tw::test {
namespace {

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST(BodyLimits, ExtremeValuesNeverLeaveABodyAtNaN) {
  struct Case {
    const char* name;
    std::function<void(SceneObject&, Rigidbody&)> give;
    const char* says;
  };
  const float huge = 3.4e38f;
  const Case cases[] = {
      {"velocity", [&](SceneObject&, Rigidbody& rb) { rb.velocity = {huge, 0, 0}; }, "Rigidbody.velocity is 3.4e+38 long"},
      {"velocity NaN", [](SceneObject&, Rigidbody& rb) { rb.velocity = {NAN, 0, 0}; }, "Rigidbody.velocity is not finite"},
      {"mass", [](SceneObject&, Rigidbody& rb) { rb.mass = 1e-38f; }, "Rigidbody.mass 1e-38 is not within 0.0001 to 1e+09 kg"},
      {"spin",
       [&](SceneObject&, Rigidbody& rb) { PhysicsWorld::get().bodyOf(rb)->setAngularVelocity(btVector3(huge, 0, 0)); },
       "its spin is"},
      {"placement", [&](SceneObject& o, Rigidbody&) { o.setPosition({huge, 0, 0}); }, "is put back where it was"},
  };
  log::setEcho(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    box(engine, "Ground", {0, -0.5f, 0}, {40, 1, 40});
    SceneObject* b = ball(engine, "Crate", {0, 2, 0}, 0.5f, {}, true);
    auto* rb = b->getComponent<Rigidbody>();
    steps(engine, 1);
    log::clear();
    c.give(*b, *rb);
    steps(engine, 20);
    EXPECT_TRUE(finite(b->position())) << b->position().x;
    EXPECT_TRUE(finite(rb->velocity));
    EXPECT_LT(b->position().length(), 100.0f);
    ASSERT_EQ(log::lines().size(), 1u);
    EXPECT_NE(log::lines()[0].text.find("Crate"), std::string::npos) << log::lines()[0].text;
    EXPECT_NE(log::lines()[0].text.find(c.says), std::string::npos) << log::lines()[0].text;
  }
  log::setEcho(true);
}

}  // namespace
}  // namespace tw::test
