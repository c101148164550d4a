// Costs of the engine core, each as a ratio to a yardstick measured in the same run:
//   frames of 10,000 behaviours and of 1,000 running sequences against a plain loop of as many truly
//   indirect virtual calls (support/PlainCalls.h says how that was checked);
//   tearing down N behaviours against creating them;
//   a frame of 10,000 objects with 10 tag look-ups against the same frame without them.
// The frame ratios are medians of 15 ratios of samples taken in turn (BenchRatio.h).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "BenchRatio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/PlainCalls.h"

namespace {

int gSink = 0;

class Counter : public tw::Behaviour {
  TW_CLASS(Counter, tw::Behaviour)
 public:
  int n = 0;
  void onFrame() override { gSink += ++n; }
};
TW_BIND(Counter) {}

// Not registered: the engine cannot tell which hooks it uses, so it walks it in every phase.
class UnregisteredCounter : public tw::Behaviour {
 public:
  int n = 0;
  void onFrame() override { gSink += ++n; }
};

class Sequencer : public tw::Behaviour {
  TW_CLASS(Sequencer, tw::Behaviour)
 public:
  int n = 0;
  tw::TimedSequence loop() {
    for (;;) {
      gSink += ++n;
      co_await tw::NextFrame{};
    }
  }
};
TW_BIND(Sequencer) {}

// One pass of the yardstick; out of line, so its loop is the one the check in PlainCalls.h reads.
[[gnu::noinline]] void plainLoop(const std::vector<std::unique_ptr<tw::bench::PlainItem>>& items) {
  for (auto& p : items) p->onFrame();
  benchmark::DoNotOptimize(tw::bench::plainSink());
}

// An engine frame against a pass of the yardstick over `count` items, `reps` calls a sample.
double frameRatio(tw::Engine& engine, int count, int reps) {
  auto items = tw::bench::makePlainItems(count);
  return tw::bench::medianRatio([&] { engine.frame(1.0 / 60); }, [&] { plainLoop(items); }, reps);
}

void BM_FrameWith10000Behaviours(benchmark::State& state) {
  tw::log::setEcho(false);
  tw::Engine engine;
  for (int i = 0; i < 10000; ++i) engine.createObject("B")->addComponent<Counter>();
  engine.frame(1.0 / 60);
  for (auto _ : state) engine.frame(1.0 / 60);
  state.counters["ratio"] = frameRatio(engine, 10000, 200);
}
BENCHMARK(BM_FrameWith10000Behaviours)->Unit(benchmark::kMicrosecond);

void BM_FrameWith10000UnregisteredBehaviours(benchmark::State& state) {
  tw::log::setEcho(false);
  tw::Engine engine;
  for (int i = 0; i < 10000; ++i) engine.createObject("B")->addComponent<UnregisteredCounter>();
  engine.frame(1.0 / 60);
  for (auto _ : state) engine.frame(1.0 / 60);
  state.counters["ratio"] = frameRatio(engine, 10000, 200);
}
BENCHMARK(BM_FrameWith10000UnregisteredBehaviours)->Unit(benchmark::kMicrosecond);

void BM_FrameWith1000Sequences(benchmark::State& state) {
  tw::log::setEcho(false);
  tw::Engine engine;
  for (int i = 0; i < 1000; ++i) {
    auto* s = engine.createObject("S")->addComponent<Sequencer>();
    s->startSequence(s->loop());
  }
  engine.frame(1.0 / 60);
  for (auto _ : state) engine.frame(1.0 / 60);
  state.counters["ratio"] = frameRatio(engine, 1000, 500);
}
BENCHMARK(BM_FrameWith1000Sequences)->Unit(benchmark::kMicrosecond);

// Creating N root objects with a behaviour, then destroying them all in one frame ("ratio" = teardown /
// creation; linear teardown keeps it flat over N).
void BM_TeardownBehaviours(benchmark::State& state) {
  tw::log::setEcho(false);
  const int n = int(state.range(0));
  double create = 0, teardown = 0;
  for (auto _ : state) {
    tw::Engine engine;
    std::vector<tw::SceneObject*> objects;
    objects.reserve(size_t(n));
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
      tw::SceneObject* o = engine.createObject("B");
      o->addComponent<Counter>();
      objects.push_back(o);
    }
    auto t1 = std::chrono::steady_clock::now();
    for (tw::SceneObject* o : objects) engine.destroy(o);
    engine.frame(1.0 / 60);
    auto t2 = std::chrono::steady_clock::now();
    create += std::chrono::duration<double>(t1 - t0).count();
    teardown += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["ratio"] = teardown / create;
}
BENCHMARK(BM_TeardownBehaviours)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// A frame of 10,000 objects with a behaviour each, in a shallow tree, with and without ten look-ups
// of a tag and of the main camera's kind ("ratio" = with / without).
void BM_FrameWith10000ObjectsAnd10TagLookups(benchmark::State& state) {
  tw::log::setEcho(false);
  tw::Engine engine;
  for (int r = 0; r < 100; ++r) {
    tw::SceneObject* root = engine.createObject("Root");
    for (int i = 0; i < 99; ++i) engine.createObject("O", root)->addComponent<Counter>();
  }
  engine.createObject("Player")->setTag("Player");
  engine.createObject("Camera")->setTag("MainCamera");
  engine.frame(1.0 / 60);
  auto lookups = [&] {
    for (int i = 0; i < 5; ++i) {
      benchmark::DoNotOptimize(engine.findByTag("Player"));
      benchmark::DoNotOptimize(engine.findByTag("MainCamera"));
    }
  };
  for (auto _ : state) {
    engine.frame(1.0 / 60);
    lookups();
  }
  // Alternating rounds, best of each: the two costs are close, so drift of the machine must not decide.
  double plain = 1e300, with = 1e300;
  for (int round = 0; round < 7; ++round) {
    plain = std::min(plain, tw::bench::nanosPerCall([&] { engine.frame(1.0 / 60); }, 100));
    with = std::min(with, tw::bench::nanosPerCall([&] {
      engine.frame(1.0 / 60);
      lookups();
    }, 100));
  }
  state.counters["ratio"] = with / plain;
}
BENCHMARK(BM_FrameWith10000ObjectsAnd10TagLookups)->Unit(benchmark::kMicrosecond);

}  // namespace
