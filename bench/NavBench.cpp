// Crowd update cost: 200 agents walking across a 200 × 200 nav-mesh with pillars, through the engine's
// nav system (agents' bookkeeping, parameters, placement written back to their objects), beside the bare
// dtCrowd::update on the same mesh with the same agents in the same run ("ratio" = ours / bare, the
// interleaved median). Both warm up until every agent walks a path, so what is measured is walking, not
// path-finding.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <memory>
#include <vector>

#include "BenchRatio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSystem.h"

namespace {

constexpr int kAgents = 200;
constexpr float kStep = 1.0f / 60;
constexpr int kMostWarmUpSteps = 600;  // the crowd finds a few paths a step; all 200 have theirs well before this
constexpr int kMeasuredSteps = 20;     // a sample; 15 pairs of samples, 10 s of walking: nobody arrives within it

// Left edge to right edge, 150 wu or more each, between 10 × 10 pillars.
tw::Vec3 start(int i) { return {-95 + float(i % 10) * 2.5f, 0, -95 + float(i / 10) * 9.5f}; }
tw::Vec3 goal(int i) { return {70 + float(i % 10) * 2.5f, 0, 95 - float(i / 10) * 9.5f}; }

// The level and its walking agents, through the engine.
struct EngineCrowd {
  tw::Engine engine;
  tw::NavMeshSurface* surface = nullptr;

  EngineCrowd() {
    tw::log::setEcho(false);
    block({0, -0.5f, 0}, {200, 1, 200});
    for (int x = 0; x < 10; ++x)
      for (int z = 0; z < 10; ++z) block({-85 + x * 19.0f, 1.5f, -85 + z * 19.0f}, {4, 3, 4});
    surface = engine.createObject("Nav")->addComponent<tw::NavMeshSurface>();
    surface->BuildNavMesh();
    for (int i = 0; i < kAgents; ++i) {
      tw::SceneObject* o = engine.createObject("Agent");
      o->setPosition(start(i));
      agents.push_back(o->addComponent<tw::NavMeshAgent>());
      agents.back()->SetDestination(goal(i));
    }
  }
  void block(tw::Vec3 at, tw::Vec3 size) {
    tw::SceneObject* o = engine.createObject("Block");
    o->setPosition(at);
    o->addComponent<tw::NavGeometry>()->size = size;
  }
  void step() { engine.system<tw::NavSystem>().step(kStep); }
  bool allWalking() const {
    for (const tw::NavMeshAgent* a : agents)
      if (!a->hasPath()) return false;
    return true;
  }
  std::vector<tw::NavMeshAgent*> agents;
};

// The same mesh and agents, straight on DetourCrowd.
struct BareCrowd {
  std::unique_ptr<tw::NavMesh> mesh;
  dtCrowd* crowd = nullptr;

  explicit BareCrowd(const tw::NavMeshSurface& surface) {
    tw::NavTriangles input;
    surface.collectGeometry(input);
    std::string error;
    mesh = tw::NavMesh::build(input, surface.settings(), error);
    crowd = dtAllocCrowd();
    crowd->init(256, 2, &mesh->detour());  // the capacity and placement reach the engine's crowd has
    const tw::NavMeshAgent defaults;
    for (int i = 0; i < kAgents; ++i) {
      dtCrowdAgentParams p{};
      p.radius = defaults.radius;
      p.height = defaults.height;
      p.maxAcceleration = defaults.acceleration;
      p.maxSpeed = defaults.speed;
      p.collisionQueryRange = p.radius * 12;
      p.pathOptimizationRange = p.radius * 30;
      p.separationWeight = 2;
      p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                      DT_CROWD_OBSTACLE_AVOIDANCE;
      tw::Vec3 from, to;
      mesh->nearest(start(i), {3, 4, 3}, &from);
      dtPolyRef target = mesh->nearest(goal(i), {5, 10, 5}, &to);
      int index = crowd->addAgent(tw::NavPoint(from), &p);
      crowd->requestMoveTarget(index, target, tw::NavPoint(to));
    }
  }
  ~BareCrowd() { dtFreeCrowd(crowd); }
  void step() { crowd->update(kStep, nullptr); }
  bool allWalking() const {
    for (int i = 0; i < kAgents; ++i) {
      const dtCrowdAgent* a = crowd->getAgent(i);
      if (a->targetState != DT_CROWDAGENT_TARGET_VALID || a->corridor.getPathCount() == 0) return false;
    }
    return true;
  }
};

// Steps until every agent walks a path; false when some still have none at the limit.
template <class Crowd>
bool warmUp(Crowd& c) {
  for (int i = 0; i < kMostWarmUpSteps && !c.allWalking(); ++i) c.step();
  return c.allWalking();
}

void BM_CrowdUpdate200Agents(benchmark::State& state) {
  EngineCrowd ours;
  BareCrowd bare(*ours.surface);
  if (!warmUp(ours) || !warmUp(bare)) {
    state.SkipWithError("some agents found no path in the warm-up");
    return;
  }
  for (auto _ : state) ours.step();
  state.counters["ratio"] = tw::bench::medianRatio([&] { ours.step(); }, [&] { bare.step(); }, kMeasuredSteps);
}
BENCHMARK(BM_CrowdUpdate200Agents)->Unit(benchmark::kMicrosecond)->Iterations(20);

void BM_BareCrowdUpdate200Agents(benchmark::State& state) {
  EngineCrowd level;
  BareCrowd bare(*level.surface);
  if (!warmUp(bare)) {
    state.SkipWithError("some agents found no path in the warm-up");
    return;
  }
  for (auto _ : state) bare.step();
}
BENCHMARK(BM_BareCrowdUpdate200Agents)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
