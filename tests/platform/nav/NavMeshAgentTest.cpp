#include <gtest/gtest.h>

#include <cmath>

#include "NavTestLevel.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace tw::test {
namespace {

// A wall across the middle of the floor: x from -8 to 8, z from -0.5 to 0.5, 3 high.
constexpr float kWallHalfLength = 8, kWallHalfThickness = 0.5f;

// The mesh lies up to a voxel height above the floor it was built from, so places are compared on the ground plane.
float apart(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Level is built from engine, so engine must stay declared first.
class NavAgent : public ::testing::Test {
 protected:
  void SetUp() override { log::setEcho(false); }
  void TearDown() override { log::setEcho(true); }
  // A pending path is ruled out first, because an agent that is still waiting for its route may
  // happen to stand within reach of the place.
  bool arrived(NavMeshAgent* a, Vec3 at, float within = 0.15f) {
    return !a->pathPending() && apart(a->object().position(), at) <= within;
  }
  Engine engine;
  NavTestLevel level{engine};
};

// The two ways of giving a destination both ask for a path.
struct DestinationWay {
  const char* name;
  std::function<void(NavMeshAgent&, Vec3)> give;
  // Found by the test framework when it prints a parameter. Without it a failure would show the
  // raw bytes of the struct and not the name.
  friend void PrintTo(const DestinationWay& w, std::ostream* os) { *os << w.name; }
};

class NavAgentDestination : public NavAgent, public ::testing::WithParamInterface<DestinationWay> {};

// Runs once for each way of giving the destination. The agent is watched in every frame, since a
// correct end point alone would not show that it went round the wall and not through it.
TEST_P(NavAgentDestination, WalksRoundAWallToADestinationTwentyUnitsAway) {
  level.block("Wall", {0, 1.5f, 0}, {2 * kWallHalfLength, 3, 2 * kWallHalfThickness});
  level.surface->BuildNavMesh();
  ASSERT_NE(level.surface->mesh(), nullptr);
  const Vec3 start{0, 0, -10}, goal{0, 0, 10};
  NavMeshAgent* a = level.agent(start);
  GetParam().give(*a, goal);

  float walked = 0, widest = 0;
  Vec3 last = start;
  bool crossedTheWall = false;
  // The walk is over when no path is pending and none is left. The first test matters because an
  // agent that has just been given its destination may not have a path yet.
  bool there = level.runUntil([&] { return !a->pathPending() && !a->hasPath(); }, 30, [&] {
    Vec3 p = a->object().position();
    walked += distance(p, last);
    widest = std::max(widest, std::fabs(p.x));
    // Between two frames the agent moves a few centimetres; any point over the wall's footprint is a crossing.
    if (std::fabs(p.x) < kWallHalfLength && std::fabs(p.z) < kWallHalfThickness) {
      // Only the first point over the wall is reported. A crossing lasts many frames and would
      // flood the output with the same failure.
      if (!crossedTheWall) ADD_FAILURE() << "over the wall at " << p.x << ", " << p.y << ", " << p.z;
      crossedTheWall = true;
    }
    last = p;
  });
  EXPECT_TRUE(there);
  EXPECT_LT(apart(last, goal), 0.1f) << "ended at " << last.x << ", " << last.z;
  EXPECT_FALSE(crossedTheWall);
  EXPECT_GE(widest, kWallHalfLength) << "the path never went round the end of the wall";
  // The straight legs from (0, -10) to the wall's end at (8, 0) and on to (0, 10) measure 2 *
  // sqrt(164), about 25.6. The agent has to keep clear of the corners, so its way is longer.
  EXPECT_GT(walked, 2 * std::sqrt(kWallHalfLength * kWallHalfLength + 100.0f));  // longer than the two-leg bend
  EXPECT_EQ(a->remainingDistance(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, NavAgentDestination,
    ::testing::Values(DestinationWay{"Call", [](NavMeshAgent& a, Vec3 p) { a.SetDestination(p); }},
                      DestinationWay{"Property", [](NavMeshAgent& a, Vec3 p) {
                                       // As scene data or a scenario `set` does it.
                                       const FieldInfo* f = NavMeshAgent::staticClass().field("destination");
                                       ASSERT_TRUE(f->set(&a, json::array({p.x, p.y, p.z}), ReadContext{}).empty());
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavAgent, TheRemainingDistanceFollowsThePathNotTheStraightLine) {
  level.block("Wall", {0, 1.5f, 0}, {2 * kWallHalfLength, 3, 2 * kWallHalfThickness});
  level.surface->BuildNavMesh();
  NavMeshAgent* a = level.agent({0, 0, -10});
  a->SetDestination({0, 0, 10});
  level.run(0.1);
  EXPECT_TRUE(a->hasPath());
  // The route round the wall is over 25 long and a tenth of a second uses up little of it. A
  // straight-line distance could not be more than 20, so 22 separates the two.
  EXPECT_GT(a->remainingDistance(), 22);  // the straight line is 20 minus a step or two
  EXPECT_NEAR(a->destination().z, 10, 1e-5);
}

TEST_F(NavAgent, StopsAtTheStoppingDistanceWithOrWithoutBraking) {
  level.surface->BuildNavMesh();
  for (bool braking : {true, false}) {
    NavMeshAgent* a = level.agent({-10, 0, -10});
    a->stoppingDistance = 3;
    a->autoBraking = braking;
    a->SetDestination({10, 0, -10});
    EXPECT_TRUE(level.runUntil([&] { return !a->hasPath() && !a->pathPending(); }, 15)) << "braking " << braking;
    level.run(1);  // any overshoot has happened by now
    float gap = apart(a->object().position(), {10, 0, -10});
    // With braking the agent slows down in time and stands about 3 from the goal. Without it the
    // slowing starts at 3, so it ends closer, but it must not run on to the goal itself.
    if (braking) EXPECT_NEAR(gap, 3, 0.2f);
    else EXPECT_LT(gap, 3.05f);   // runs into the stopping distance and coasts on
    EXPECT_GT(gap, 1.5f) << "braking " << braking;
    // Removed at once, so that the agent of the second pass starts alone from the same place.
    engine.destroyImmediate(&a->object());
  }
}

TEST_F(NavAgent, ReachesTopSpeedAtItsAcceleration) {
  level.surface->BuildNavMesh();
  NavMeshAgent* a = level.agent({-15, 0, 0});
  a->speed = 4;
  a->acceleration = 8;
  a->SetDestination({15, 0, 0});
  level.run(0.25);  // 0.25 s at 8 wu/s² is 2 wu/s
  // The tolerance is wide because the speed is still rising by 8 * 1/60, about 0.13, in each
  // frame. Once the top speed is reached, 0.05 is enough.
  EXPECT_NEAR(a->velocity().length(), 2, 0.4f);
  level.run(1);
  EXPECT_NEAR(a->velocity().length(), 4, 0.05f);
  EXPECT_GT(a->object().forward().x, 0.99f) << "turned to face where it walks";
}

TEST_F(NavAgent, WalksOnFromWhereAPlacementMovedIt) {
  level.surface->BuildNavMesh();
  NavMeshAgent* a = level.agent({-15, 0, -15});
  a->SetDestination({15, 0, 15});
  level.run(1);
  // Places the object directly, as other code might, without telling the agent. The agent must
  // take over the new place, not pull the object back, and keep its destination.
  a->object().setPosition({15, 0, -15});
  level.run(2.0 / 60);
  EXPECT_LT(apart(a->object().position(), {15, 0, -15}), 0.3f) << "the crowd agent jumped with its object";
  // From (15, -15) to (15, 15) is 30 straight ahead, so the route was measured anew from the new
  // place.
  EXPECT_NEAR(a->remainingDistance(), 30, 1);
  EXPECT_TRUE(level.runUntil([&] { return arrived(a, {15, 0, 15}); }, 15));
}

TEST_F(NavAgent, StandsStillWhileTheWorldIsFrozenOrItIsStopped) {
  level.surface->BuildNavMesh();
  NavMeshAgent* a = level.agent({-10, 0, 0});
  a->SetDestination({10, 0, 0});
  level.run(1);
  FreezeWorld();
  Vec3 frozenAt = a->object().position();
  level.run(1);
  // Exact equality is meant here: a frozen world must not move the agent at all. The stopped agent
  // below has to brake first and is allowed a tiny drift.
  EXPECT_EQ(a->object().position(), frozenAt);
  ResumeWorld();

  a->setIsStopped(true);
  level.run(1.5);  // brakes to a stand within half a second
  Vec3 stoppedAt = a->object().position();
  level.run(0.5);
  EXPECT_LT(distance(a->object().position(), stoppedAt), 1e-3f);
  EXPECT_TRUE(a->hasPath()) << "a stopped agent keeps its path";
  a->setIsStopped(false);
  EXPECT_TRUE(level.runUntil([&] { return arrived(a, {10, 0, 0}); }, 10));
}

TEST_F(NavAgent, ADestinationGivenBeforeTheMeshIsBuiltIsWalkedOnceItIs) {
  NavMeshAgent* a = level.agent({-10, 0, 5});
  // False means that no path could be asked for yet. The destination is remembered all the same,
  // which pathPending() shows.
  EXPECT_FALSE(a->SetDestination({10, 0, 5}));
  EXPECT_TRUE(a->pathPending());
  level.run(0.5);
  EXPECT_EQ(a->object().position(), (Vec3{-10, 0, 5}));
  level.surface->BuildNavMesh();
  EXPECT_TRUE(level.runUntil([&] { return arrived(a, {10, 0, 5}); }, 10));
}

TEST_F(NavAgent, ARebuildUnderWalkingAgentsKeepsThemGoing) {
  level.surface->BuildNavMesh();
  NavMeshAgent* a = level.agent({-10, 0, 0});
  a->SetDestination({10, 0, 0});
  level.run(1);
  // The new mesh replaces the one the agent is walking on. It must be taken over and given a route
  // again without a second SetDestination.
  level.surface->BuildNavMesh();
  EXPECT_TRUE(level.runUntil([&] { return arrived(a, {10, 0, 0}); }, 10));
}

TEST_F(NavAgent, AgentsOnARemovedSurfaceStandStill) {
  level.surface->BuildNavMesh();
  NavMeshAgent* a = level.agent({-10, 0, 0});
  a->SetDestination({10, 0, 0});
  level.run(1);
  // Destroyed at once, so the next frame already runs without a mesh. The agent stays where it is
  // and keeps its wish to go on.
  engine.destroyImmediate(&level.surface->object());
  Vec3 at = a->object().position();
  level.run(0.5);
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_EQ(a->object().position(), at);
  EXPECT_TRUE(a->pathPending()) << "it still wants to get there";
}

TEST_F(NavAgent, ManyAgentsAllArriveAndKeepApart) {
  level.surface->BuildNavMesh();
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 70; ++i) {  // more than a crowd's first allotment of 64
    // Ten columns and seven rows, 1.5 apart. Agent 37 is in column 7 and row 3, so it starts at x
    // -4.5, z -10.5 and goes to z 9.5. Each one has 20 to walk in the same direction.
    NavMeshAgent* a = level.agent({-15 + float(i % 10) * 1.5f, 0, -15 + float(i / 10) * 1.5f});
    a->SetDestination({-15 + float(i % 10) * 1.5f, 0, 5 + float(i / 10) * 1.5f});
    agents.push_back(a);
  }
  level.run(12);
  for (NavMeshAgent* a : agents) EXPECT_NEAR(a->remainingDistance(), 0, 0.3f) << a->object().position().z;
  float closest = 100;
  for (size_t i = 0; i < agents.size(); ++i)
    for (size_t j = i + 1; j < agents.size(); ++j)
      closest = std::min(closest, distance(agents[i]->object().position(), agents[j]->object().position()));
  // Two agents of radius 0.5 touch at 1.0. The limit of 0.8 allows a little overlap from the
  // crowd's pushing, but not one agent standing in another.
  EXPECT_GT(closest, 0.8f) << "agents of radius 0.5 pushed through each other";
}

TEST_F(NavAgent, AnAgentFarFromAnyMeshSaysSoOnceAndWaits) {
  level.surface->BuildNavMesh();
  NavMeshAgent* a = level.agent({100, 0, 100}, "Lost");
  a->SetDestination({0, 0, 0});
  level.run(0.5);
  EXPECT_FALSE(a->isOnNavMesh());
  int said = 0;
  // Comparing the position with 0 counts only lines that begin with this text. Half a second is
  // about 30 frames, so a message repeated in each frame would show.
  for (const LogLine& l : log::lines()) said += l.text.find("NavMeshAgent on Lost: not near any nav-mesh") == 0;
  EXPECT_EQ(said, 1);
  // Once it is moved near the mesh, the agent must find it and walk to the destination it was
  // given while lost.
  a->object().setPosition({0, 0, 10});
  EXPECT_TRUE(level.runUntil([&] { return arrived(a, {0, 0, 0}); }, 10));
}

// A chaser that does not brake ahead (a hunter) runs at a point standing still, asked again every frame, and
// stops at the same place whatever the frame length: a long frame must not carry it through its stopping
// distance (into a rider standing still) in one stride.
class NavAgentFrameLength : public NavAgent, public ::testing::WithParamInterface<double> {};

TEST_P(NavAgentFrameLength, AChaserStopsAsShortOfItsTargetAsAtSixtyFramesASecond) {
  level.surface->BuildNavMesh();
  ASSERT_NE(level.surface->mesh(), nullptr);
  const Vec3 target{0, 0, 10};
  auto stopsAt = [&](double frame, const char* name) {
    NavMeshAgent* a = level.agent({0, 0, -10}, name);
    a->speed = 3.8f;
    a->acceleration = 12.8f;
    a->stoppingDistance = 3;
    a->autoBraking = false;
    for (double t = 0; t < 12; t += frame) {
      a->SetDestination(target);
      engine.frame(frame);
    }
    float d = apart(a->object().position(), target);
    engine.destroyImmediate(&a->object());
    return d;
  };
  float smooth = stopsAt(NavTestLevel::kFrame, "Smooth");
  float slow = stopsAt(GetParam(), "Slow");
  EXPECT_GT(smooth, 2.2f);
  EXPECT_NEAR(slow, smooth, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Frames, NavAgentFrameLength, ::testing::Values(0.1, 0.25, 0.5, 1.0),
                         [](const auto& info) { return "Ms" + std::to_string(int(info.param * 1000)); });

}  // namespace
}  // namespace tw::test
