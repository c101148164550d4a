#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace tw {
namespace {

void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

struct EulerCase {
  Vec3 euler;
  Vec3 local;
  Vec3 world;
};

// z first, then x, then y, about fixed axes; forward is +z, y is up.
TEST(Euler, TurnsVectorsByTheFixedAxisConvention) {
  const EulerCase cases[] = {
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // pitch 90: forward points straight down
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // heading 90: forward points east (+x)
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // roll 90: right points up
      {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // x then y: down stays down
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // z first: right goes up, then y leaves it up
      {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},   // right -> up (z) -> forward (x)
  };
  for (const EulerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    expectNear(Quat::euler(c.euler) * c.local, c.world);
  }
}

TEST(Euler, ReadsBackInZeroTo360) {
  const Vec3 cases[][2] = {
      {{-30, 0, 0}, {330, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{0, -90, 0}, {0, 270, 0}},
      {{0, 450, 0}, {0, 90, 0}},
      {{45, 200, 300}, {45, 200, 300}},
  };
  for (auto& c : cases) expectNear(Quat::euler(c[0]).eulerAngles(), c[1], 1e-2f);
}

TEST(Euler, StraightUpOrDownKeepsTheTurnInHeading) {
  Quat q = Quat::euler(90, 40, 0);
  EXPECT_TRUE(sameRotation(Quat::euler(q.eulerAngles()), q));
}

// Bit for bit, since callers swap one for the other: ordinary turns, each axis alone, and straight up or down;
// likewise a turn about z alone.
TEST(Euler, OneAngleAndATurnAboutZAloneAreExactlyWhatTheWholeConversionGives) {
  std::vector<Quat> turns;
  for (int i = 0; i < 2000; ++i) {
    float a = float(i) * 0.37f - 370, b = float(i % 97) * 7.3f - 350, c = float(i % 13) * 29.1f - 180;
    turns.push_back(Quat::euler(a, b, c));
    turns.push_back(Quat::euler(0, 0, a));
    turns.push_back(Quat::euler(0, a, 0));
    turns.push_back(Quat::euler(float(i % 2 ? 90 : -90), b, c));
  }
  for (int i = 0; i < 2000; ++i) {
    float a = float(i) * 0.37f - 370;
    Quat z = Quat::aboutZ(a), want = Quat::euler(0, 0, a);
    ASSERT_EQ(std::memcmp(&z, &want, sizeof z), 0) << "about z by " << a;
  }
  for (const Quat& q : turns) {
    Vec3 all = q.eulerAngles();
    float want[3] = {all.x, all.y, all.z};
    for (int k = 0; k < 3; ++k) {
      float got = q.eulerAngle(k);
      ASSERT_EQ(std::memcmp(&got, &want[k], sizeof got), 0)
          << "axis " << k << ": " << got << " against " << want[k] << " for " << q.x << "," << q.y << "," << q.z
          << "," << q.w;
    }
  }
}

TEST(LookRotation, PointsForwardAndKeepsWorldUp) {
  Quat q = Quat::lookRotation({1, 0, 0});
  expectNear(q.eulerAngles(), {0, 90, 0}, 1e-3f);
  Quat down = Quat::lookRotation({0, -1, 1});
  expectNear(down * Vec3::forward(), Vec3{0, -1, 1}.normalized());
  EXPECT_GT((down * Vec3::up()).y, 0);
  expectNear(down * Vec3::right(), {1, 0, 0});  // no roll
}

TEST(Placement, WorldAndLocalFramesCompose) {
  Engine engine;
  SceneObject* parent = engine.createObject("Parent");
  parent->setPosition({10, 0, 0});
  parent->setEulerAngles({0, 90, 0});
  parent->setLocalScale({2, 2, 2});
  SceneObject* child = engine.createObject("Child", parent);
  child->setLocalPosition({0, 0, 1});
  expectNear(child->position(), {12, 0, 0});  // one unit forward, scaled by 2, turned to +x
  expectNear(child->forward(), {1, 0, 0});
  expectNear(parent->inverseTransformPoint({12, 0, 0}), {0, 0, 1});
  expectNear(parent->inverseTransformDirection({1, 0, 0}), {0, 0, 1});
  child->setPosition({10, 4, 0});
  expectNear(child->localPosition(), {0, 2, 0});
  child->setParent(nullptr);  // keeps its world placement
  expectNear(child->position(), {10, 4, 0});
  expectNear(child->eulerAngles(), {0, 90, 0}, 1e-3f);
}

TEST(Placement, LookAtFacesTheTargetKeepingUpUp) {
  Engine engine;
  SceneObject* o = engine.createObject("Eye");
  o->setPosition({0, 5, 0});
  o->lookAt({0, 5, -10});
  expectNear(o->forward(), {0, 0, -1});
  expectNear(o->up(), {0, 1, 0});
  expectNear(o->eulerAngles(), {0, 180, 0}, 1e-3f);
}

}  // namespace
}  // namespace tw
