#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/motion/WaypointCircuit.h"

namespace tw::test {

using motion::RoutePoint;
using motion::WaypointCircuit;
namespace {

// A 30 × 40 rectangle: sides 30, 40, 30, 40, loop length 140.
class Circuit : public ::testing::Test {
 protected:
  Circuit() {
    circuit = engine.createObject("Route")->addComponent<WaypointCircuit>();
    std::vector<ObjectRef> refs;
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{30, 0, 0}, Vec3{30, 0, 40}, Vec3{0, 0, 40}}) {
      SceneObject* w = engine.createObject("W", &circuit->object());
      w->setPosition(p);
      refs.push_back(w);
    }
    circuit->setWaypoints(refs);
  }
  void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_LT(distance(a, b), tolerance) << "(" << a.x << ", " << a.y << ", " << a.z << ")";
  }
  Engine engine;
  WaypointCircuit* circuit = nullptr;
};

TEST_F(Circuit, TheLengthIsThatOfTheClosedLoop) {
  EXPECT_FLOAT_EQ(circuit->length(), 140);
  EXPECT_EQ(circuit->waypointCount(), 4u);
  EXPECT_FLOAT_EQ(circuit->waypointDistance(2), 70);
  EXPECT_FLOAT_EQ(circuit->waypointDistance(4), 140);
}

TEST_F(Circuit, TheRoutePointWrapsAtTheLoopLength) {
  circuit->smoothRoute = false;
  struct Case {
    float d;
    Vec3 at, heading;
  };
  const std::vector<Case> cases = {
      {0, {0, 0, 0}, {1, 0, 0}},        {15, {15, 0, 0}, {1, 0, 0}},     {50, {30, 0, 20}, {0, 0, 1}},
      {120, {0, 0, 20}, {0, 0, -1}},    {140, {0, 0, 0}, {1, 0, 0}},     {155, {15, 0, 0}, {1, 0, 0}},
      {140 * 3 + 50, {30, 0, 20}, {0, 0, 1}}, {-20, {0, 0, 20}, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    RoutePoint p = circuit->routePoint(c.d);
    SCOPED_TRACE(c.d);
    expectNear(p.position, c.at);
    expectNear(p.direction, c.heading);
  }
}

TEST_F(Circuit, TheSmoothRoutePassesThroughEveryWaypointAndBendsBetween) {
  ASSERT_TRUE(circuit->smoothRoute);
  for (size_t i = 0; i <= 4; ++i) expectNear(circuit->routePosition(circuit->waypointDistance(i)),
                                             circuit->waypointPosition(i % 4));
  // Mid-side, the curve bows outward of the straight side and heads along it.
  RoutePoint mid = circuit->routePoint(15);
  EXPECT_LT(mid.position.z, -0.5f);
  EXPECT_GT(mid.direction.x, 0.9f);
  // Just past a corner it is already turning.
  RoutePoint pastCorner = circuit->routePoint(31);
  EXPECT_GT(pastCorner.direction.x, 0.05f);
  EXPECT_GT(pastCorner.direction.z, 0.05f);
  EXPECT_NEAR(pastCorner.direction.length(), 1, 1e-4);
}

TEST_F(Circuit, MissingWaypointsAreLeftOutAndMovedOnesFollowedNextFrame) {
  SceneObject* second = circuit->object().child(1);
  engine.destroyImmediate(second);
  circuit->Refresh();
  EXPECT_EQ(circuit->waypointCount(), 3u);
  EXPECT_FLOAT_EQ(circuit->length(), 30 + 40 + 50);  // (0,0,0) → (30,0,40) → (0,0,40) → back

  circuit->object().child(1)->setPosition({0, 0, 80});
  engine.frame(1.0 / 60);
  EXPECT_FLOAT_EQ(circuit->length(), 80 + 40 + 40);  // (0,0,0) → (0,0,80) → (0,0,40) → back
}

TEST_F(Circuit, AnEmptyOrSinglePointRouteStaysPut) {
  circuit->setWaypoints({});
  EXPECT_EQ(circuit->length(), 0);
  expectNear(circuit->routePosition(12), circuit->object().position());
  SceneObject* only = engine.createObject("Only");
  only->setPosition({4, 5, 6});
  circuit->setWaypoints({only});
  EXPECT_EQ(circuit->length(), 0);
  expectNear(circuit->routePosition(99), {4, 5, 6});
}

}  // namespace
}  // namespace tw::test
