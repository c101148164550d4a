// Frame cost of the engine core: 10,000 behaviours with a frame update, and 1,000 running sequences,
// each beside a plain loop of the same virtual calls ("ratio" = engine frame / plain loop).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchRatio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

int gSink = 0;

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void onFrame() = 0;
};
struct PlainCounter : PlainBase {
  int n = 0;
  void onFrame() override { gSink += ++n; }
};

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

double plainLoop(int count, int reps) {
  std::vector<std::unique_ptr<PlainBase>> items;
  for (int i = 0; i < count; ++i) items.push_back(std::make_unique<PlainCounter>());
  return tw::bench::nanosPerCall([&] {
    for (auto& p : items) p->onFrame();
  }, reps);
}

void BM_FrameWith10000Behaviours(benchmark::State& state) {
  tw::log::setEcho(false);
  tw::Engine engine;
  for (int i = 0; i < 10000; ++i) engine.createObject("B")->addComponent<Counter>();
  engine.frame(1.0 / 60);
  for (auto _ : state) engine.frame(1.0 / 60);
  double frame = tw::bench::nanosPerCall([&] { engine.frame(1.0 / 60); }, 200);
  state.counters["ratio"] = frame / plainLoop(10000, 200);
}
BENCHMARK(BM_FrameWith10000Behaviours)->Unit(benchmark::kMicrosecond);

void BM_FrameWith10000UnregisteredBehaviours(benchmark::State& state) {
  tw::log::setEcho(false);
  tw::Engine engine;
  for (int i = 0; i < 10000; ++i) engine.createObject("B")->addComponent<UnregisteredCounter>();
  engine.frame(1.0 / 60);
  for (auto _ : state) engine.frame(1.0 / 60);
  double frame = tw::bench::nanosPerCall([&] { engine.frame(1.0 / 60); }, 200);
  state.counters["ratio"] = frame / plainLoop(10000, 200);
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
  double frame = tw::bench::nanosPerCall([&] { engine.frame(1.0 / 60); }, 500);
  state.counters["ratio"] = frame / plainLoop(1000, 500);
}
BENCHMARK(BM_FrameWith1000Sequences)->Unit(benchmark::kMicrosecond);

}  // namespace
