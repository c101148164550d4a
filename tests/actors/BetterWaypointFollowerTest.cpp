#include "actors/BetterWaypointFollower.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../flow/LogMatch.h"
#include "platform/core/Engine.h"

namespace tw::test {

using motion::WaypointCircuit;
namespace {

constexpr double kFrame = 1.0 / 60;

// Counts the calls the route makes, one operation per waypoint.
class RouteProbe : public Behaviour {
  TW_CLASS(RouteProbe, Behaviour)
 public:
  int calls[4] = {};
  void At0() { ++calls[0]; }
  void At1() { ++calls[1]; }
  void At2() { ++calls[2]; }
  void At3() { ++calls[3]; }
};
// The follower is given these operations as strings in invokeNames, so a method must be bound
// under its name to be callable.
TW_BIND(RouteProbe) {
  b.method("At0", &RouteProbe::At0);
  b.method("At1", &RouteProbe::At1);
  b.method("At2", &RouteProbe::At2);
  b.method("At3", &RouteProbe::At3);
}

// A straight square route of four 100-unit sides, and a follower on it.
class Route : public ::testing::Test {
 protected:
  Route() {
    // Several tests count matching log lines, so lines left by an earlier test must go first.
    log::clear();
    SceneObject* holder = engine.createObject("Route");
    circuit = holder->addComponent<WaypointCircuit>();
    // Straight sides make the distances whole: waypoints at 0, 100, 200 and 300, and a loop length
    // of 400.
    circuit->smoothRoute = false;
    std::vector<ObjectRef> points;
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{0, 0, 100}, Vec3{100, 0, 100}, Vec3{100, 0, 0}}) {
      SceneObject* w = engine.createObject("Waypoint", holder);
      w->setPosition(p);
      points.push_back(w);
    }
    circuit->setWaypoints(points);
    car = engine.createObject("Car");
    // Deliberately off the route and above it, so a test can tell a car placed on the first
    // waypoint from one left where it was.
    car->setPosition({50, 3, 50});
    follower = car->addComponent<BetterWaypointFollower>();
    follower->circuit = circuit;
    probe = engine.createObject("Probe")->addComponent<RouteProbe>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  // Goes through the class info because these are read by field name, not as members; the name
  // must be a registered one.
  json state(const char* name) { return follower->classInfo().field(name)->get(static_cast<Component*>(follower)); }
  float progress() { return state("progressDistance").get<float>(); }
  float speed() { return state("currentSpeed").get<float>(); }
  int segment() { return state("lastWaypoint").get<int>(); }
  void setState(const char* name, json v) {
    ReadContext ctx;
    follower->classInfo().field(name)->set(static_cast<Component*>(follower), v, ctx);
  }
  // Runs until the progress point is on segment `k`, at most 30 s.
  void runToSegment(int k) {
    for (int i = 0; i < 1800 && segment() != k; ++i) engine.frame(kFrame);
    // A fatal assertion in a helper ends only the helper: the test that called it carries on,
    // already marked as failed.
    ASSERT_EQ(segment(), k);
  }
  // Fills all the per-waypoint lists with four entries, one for each corner; entry i calls the
  // probe's operation for waypoint i after the given delay.
  void callEveryWaypoint(float delay) {
    follower->invokeMethods = true;
    follower->invokeWaypointEnabled = {true, true, true, true};
    follower->invokeNames = {"At0", "At1", "At2", "At3"};
    follower->invokeDelay = {delay, delay, delay, delay};
    follower->invokeObject.assign(4, ObjectRef(&probe->object()));
  }

  Engine engine;
  WaypointCircuit* circuit = nullptr;
  SceneObject* car = nullptr;
  BetterWaypointFollower* follower = nullptr;
  RouteProbe* probe = nullptr;
};

TEST_F(Route, StartsAtTheFirstWaypointWithStraightDistancesAndHeadsTenUnitsAhead) {
  frames(1);
  EXPECT_EQ(state("distances"), json({0.0, 100.0, 200.0, 300.0, 400.0}));
  EXPECT_EQ(segment(), 0);
  EXPECT_EQ(speed(), 50);
  // The first frame advanced until the aim point was 10 units off, then moved towards it.
  EXPECT_GE(progress(), 10);
  // One advance is 50 * 0.8 / 60, about 0.667 units, so a search that stops at the first point 10
  // or more away overshoots by less than that.
  EXPECT_LT(progress(), 10 + kFrame * 50 * 0.8 + 1e-4);
  // The car starts the frame at z = 0, not at its set-up z of 50, and moves 50 / 60, about 0.833
  // units.
  EXPECT_NEAR(car->position().z, 50 * kFrame, 1e-3);
  // A point still 10 or more away after one advance: the progress advances once in that frame.
  setState("progressDistance", 30);
  float before = progress();
  frames(1);
  EXPECT_NEAR(progress() - before, kFrame * 50 * 0.8, 1e-4);
  Vec3 lookedAt = circuit->routePosition(follower->lookAheadDistance + progress());
  EXPECT_NEAR(distance(car->forward(), (lookedAt - car->position()).normalized()), 0, 1e-4);
}

TEST_F(Route, EachWaypointCallsOncePerLapAndWaypointZeroOnlyOnTheWrap) {
  callEveryWaypoint(0);
  runToSegment(3);
  // The follower begins on segment 0 without having entered it, so waypoint 0 has not been called
  // yet.
  EXPECT_EQ(probe->calls[0], 0);
  EXPECT_EQ(probe->calls[1], 1);
  EXPECT_EQ(probe->calls[2], 1);
  EXPECT_EQ(probe->calls[3], 1);
  runToSegment(0);
  // Going from segment 3 back to 0 is the first real arrival at waypoint 0.
  EXPECT_EQ(probe->calls[0], 1);
  runToSegment(1);
  EXPECT_EQ(probe->calls[1], 2);
  EXPECT_EQ(probe->calls[0], 1);
  EXPECT_EQ(probe->calls[3], 1);
}

TEST_F(Route, ACallWaitsItsDelayAndDisabledOrBrokenEntriesAreSkipped) {
  callEveryWaypoint(0.5f);
  follower->invokeWaypointEnabled[2] = false;
  follower->invokeObject[3] = ObjectRef(car);  // no behaviour with At3
  runToSegment(1);
  EXPECT_EQ(probe->calls[1], 0);
  // The delay of 0.5 s is 30 frames: after 29 the call is still pending, and two more take it past
  // the limit with a frame to spare for rounding.
  frames(29);
  EXPECT_EQ(probe->calls[1], 0);
  frames(2);
  EXPECT_EQ(probe->calls[1], 1);
  runToSegment(3);
  frames(60);
  EXPECT_EQ(probe->calls[2], 0);
  EXPECT_EQ(probe->calls[3], 0);
  // The entry with the wrong object is reported; waypoint 2, switched off on purpose, must only
  // stay silent in the counts.
  EXPECT_EQ(logLinesWith("BetterWaypointFollower.invokeObject[3] Car has no behaviour with an operation At3()"), 1);
  follower->invokeNames.resize(1);  // lists without entry i: skipped, the frame goes on
  runToSegment(1);
  // Still the one call from the first lap: the second arrival finds no name at index 1.
  EXPECT_EQ(probe->calls[1], 1);
}

TEST_F(Route, AProgressOfExactlyTheLoopLengthFindsNoSegmentAndWrapsTheFrameAfter) {
  callEveryWaypoint(0);
  frames(1);
  setState("progressDistance", 400);
  // A segment other than 0, so that keeping the old value can be told apart from a wrap.
  setState("lastWaypoint", 2);
  frames(1);
  // 400 lies past the end of the last segment and no segment matches it, so the old one stays and
  // no call is made, while the progress moves beyond 400.
  EXPECT_EQ(segment(), 2);
  EXPECT_EQ(probe->calls[0], 0);
  EXPECT_GT(progress(), 400);
  frames(1);
  EXPECT_EQ(segment(), 0);
  EXPECT_EQ(probe->calls[0], 1);
  // The wrap takes off the loop length and does not restart the search from zero, leaving only a
  // small remainder.
  EXPECT_LT(progress(), 20);
}

TEST_F(Route, VaryingSpeedRampsAtRouteSpeedPerSecondToTheSegmentsTargetAndSnapsWithinOne) {
  struct Row {
    std::vector<float> factors;
    float target;
  };
  // The last row has no factors at all and expects the same target as a row of ones.
  for (const Row& r : {Row{{1, 1, 1, 1}, 49.01f}, Row{{0, 0, 0, 0}, 0.01f}, Row{{0.5f, 0.5f, 0.5f, 0.5f}, 6.0811f},
                       Row{{}, 49.01f}}) {
    SCOPED_TRACE(r.target);
    follower->varyingSpeed = true;
    follower->initialSpeed = 0;
    follower->waypointSpeedFactors = r.factors;
    frames(1);
    // The reset puts the speed back to initialSpeed, here 0, so each row ramps from a standstill.
    follower->ResetWaypointCircuit();
    EXPECT_EQ(speed(), 0);
    // At 50 units/s gained per second, 30 frames give 25. Rows with a lower target would already
    // have reached it, so they skip this halfway check.
    if (r.target > 25) {
      frames(30);
      EXPECT_NEAR(speed(), 25, 1e-3);
    }
    frames(90);
    // The ramp alone would have passed each target by now, so this shows that the speed settles
    // there.
    EXPECT_NEAR(speed(), r.target, 1e-4);
  }
}

TEST_F(Route, AtSpeedZeroOrFrozenTheFrameStandsAndNothingHangs) {
  follower->routeSpeed = 0;
  frames(3);
  // With no speed an advance adds nothing, so the aim point can never get 10 units away; the frame
  // must still end.
  EXPECT_EQ(progress(), 0);
  EXPECT_NEAR(distance(car->position(), {0, 0, 0}), 0, 1e-5);

  follower->routeSpeed = 50;
  frames(10);
  Vec3 at = car->position();
  float p = progress();
  // A time scale of 0 makes the frame's game time zero, the other way an advance can come to
  // nothing.
  engine.clock().setTimeScale(0);
  frames(10);
  EXPECT_EQ(progress(), p);
  EXPECT_NEAR(distance(car->position(), at), 0, 1e-6);
}

TEST_F(Route, ARouteWhollyWithinTenUnitsEndsTheAimSearchWithinALap) {
  std::vector<ObjectRef> small;
  // No two points of this triangle are more than about 2.83 apart, so an aim point 10 units from a
  // car on the route does not exist.
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{2, 0, 0}, Vec3{2, 0, 2}}) {
    SceneObject* w = engine.createObject("Near");
    w->setPosition(p);
    small.push_back(w);
  }
  circuit->setWaypoints(small);
  frames(30);  // returns: each frame's search stops after a lap
  // The loop is about 6.83 long, so the bound allows each frame one lap and one unit more, about
  // 235 in all.
  EXPECT_LT(progress(), 30 * (circuit->length() + 1));
  EXPECT_TRUE(std::isfinite(car->position().x));
}

TEST_F(Route, TheSetUpAidsFillListsOfTheWrongLengthOnly) {
  follower->routeSpeed = 30;
  follower->waypointSpeedFactors = {0.5f};
  follower->InitializeSpeeds();
  // One factor for four waypoints is the wrong length: the list is replaced by ones, and the 0.5
  // is not kept.
  EXPECT_EQ(follower->waypointSpeedFactors, std::vector<float>(4, 1.0f));
  EXPECT_EQ(follower->initialSpeed, 30);
  follower->waypointSpeedFactors = {0.1f, 0.2f, 0.3f, 0.4f};
  follower->initialSpeed = 2;
  follower->InitializeSpeeds();
  EXPECT_EQ(follower->waypointSpeedFactors[2], 0.3f);
  // A list of the right length is left alone, and so is the initial speed.
  EXPECT_EQ(follower->initialSpeed, 2);

  follower->invokeNames = {"At1"};
  follower->InitializeInvoke();
  EXPECT_EQ(follower->invokeWaypointEnabled, std::vector<bool>(4, false));
  // The single name is dropped with its short list; all four entries come back empty.
  EXPECT_EQ(follower->invokeNames, std::vector<std::string>(4));
  EXPECT_EQ(follower->invokeDelay, std::vector<float>(4, 0.0f));
  EXPECT_EQ(follower->invokeObject.size(), 4u);
  // InitializeInvoke also sets the initial speed to the route speed, replacing the 2 set above.
  EXPECT_EQ(follower->initialSpeed, 30);
  follower->invokeNames[1] = "At1";
  follower->InitializeInvoke();
  // With every list at four entries, a second call keeps what was filled in.
  EXPECT_EQ(follower->invokeNames[1], "At1");
}

TEST_F(Route, WithoutACircuitOrWaypointsItStandsAndSaysSoOnce) {
  follower->circuit = Ref<WaypointCircuit>();
  frames(3);
  EXPECT_NEAR(distance(car->position(), {50, 3, 50}), 0, 1e-6);
  // Three frames without a circuit leave one line, not three.
  EXPECT_EQ(logLinesWith("Car BetterWaypointFollower.circuit", "refers to nothing"), 1);

  SceneObject* other = engine.createObject("Balloon");
  // This circuit exists but has no points, a separate case from a missing reference, with its own
  // message.
  auto* empty = other->addComponent<WaypointCircuit>();
  auto* drifting = other->addComponent<BetterWaypointFollower>();
  drifting->circuit = empty;
  frames(3);
  EXPECT_EQ(logLinesWith("Balloon BetterWaypointFollower.circuit has no waypoints"), 1);
}

}  // namespace
}  // namespace tw::test
