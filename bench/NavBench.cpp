// Crowd update cost: 200 agents walking across a 200 × 200 nav-mesh with pillars, through the engine's
// nav system (agents' bookkeeping, parameters, placement written back to their objects), beside the bare
// dtCrowd::update on the same mesh with the same agents in the same run ("ratio" = ours / bare).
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
constexpr int kWarmUpSteps = 30;     // paths found, agents up to speed
constexpr int kMeasuredSteps = 300;  // 5 s of walking; nobody arrives within it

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
      o->addComponent<tw::NavMeshAgent>()->SetDestination(goal(i));
    }
  }
  void block(tw::Vec3 at, tw::Vec3 size) {
    tw::SceneObject* o = engine.createObject("Block");
    o->setPosition(at);
    o->addComponent<tw::NavGeometry>()->size = size;
  }
  void step() { engine.system<tw::NavSystem>().step(kStep); }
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
};

template <class Crowd>
double nanosPerStep(Crowd& c) {
  for (int i = 0; i < kWarmUpSteps; ++i) c.step();
  return tw::bench::nanosPerCall([&] { c.step(); }, kMeasuredSteps);
}

void BM_CrowdUpdate200Agents(benchmark::State& state) {
  EngineCrowd ours;
  for (int i = 0; i < kWarmUpSteps; ++i) ours.step();
  for (auto _ : state) ours.step();
  // The ratio from two fresh, identical set-ups, stepped alike.
  EngineCrowd oursAgain;
  BareCrowd bare(*oursAgain.surface);
  const double bareNs = nanosPerStep(bare);
  const double oursNs = nanosPerStep(oursAgain);
  state.counters["ours_us"] = oursNs / 1000;
  state.counters["bare_us"] = bareNs / 1000;
  state.counters["ratio"] = oursNs / bareNs;
}
BENCHMARK(BM_CrowdUpdate200Agents)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_BareCrowdUpdate200Agents(benchmark::State& state) {
  EngineCrowd level;
  BareCrowd bare(*level.surface);
  for (int i = 0; i < kWarmUpSteps; ++i) bare.step();
  for (auto _ : state) bare.step();
}
BENCHMARK(BM_BareCrowdUpdate200Agents)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
