// Level frame cost of the game's actors: a headless Level_1 frame (second variant) with its creatures, stops
// and waypoint follower at work (a rex chasing the bus, a raptor after the rider, a long-neck, a pteranodon on
// its route, two stops testing the bus every frame), beside the same frame with those objects removed, in the
// same run ("ratio" = with / without, the interleaved median of the two levels stepped in turn).
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchRatio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "progress/ProgressKeys.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kWarmUpFrames = 240;   // 4 s: the rider spawned, the creatures have their targets and paths
constexpr int kFramesASample = 20;  // 15 pairs of samples: the level runs some 25 s in all, inside its time limit
constexpr const char* kActors[] = {"PickUpStop", "DropOffStop", "Raptor", "Rex", "Brachiosaurus", "Pteranodon",
                                   "FlightRoute"};

// The level scene in its own engine, with or without the actors of the open variant.
struct Level {
  std::unique_ptr<tw::Engine> engine = std::make_unique<tw::Engine>();

  explicit Level(bool withActors) {
    tw::log::setEcho(false);
    engine->store().setInt(tw::keys::LevelUnlocked, 1);
    engine->scenes().loadNow("Level_1");
    engine->frame(kFrame);  // the variant opens
    if (!withActors)
      for (const char* name : kActors)
        if (tw::SceneObject* o = engine->findByPath(std::string("Levels/Level_1/") + name)) engine->destroyImmediate(o);
    for (int i = 0; i < kWarmUpFrames; ++i) engine->frame(kFrame);
    tw::log::clear();
  }
  void frame() {
    engine->makeCurrent();
    engine->frame(kFrame);
  }
};

void BM_Level1FrameActors(benchmark::State& state) {
  Level without(false), with(true);
  for (auto _ : state) with.frame();
  state.counters["ratio"] = tw::bench::medianRatio([&] { with.frame(); }, [&] { without.frame(); }, kFramesASample);
  state.counters["with_us"] = tw::bench::nanosPerCall([&] { with.frame(); }, kFramesASample) / 1000;
  state.counters["without_us"] = tw::bench::nanosPerCall([&] { without.frame(); }, kFramesASample) / 1000;
}
BENCHMARK(BM_Level1FrameActors)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_Level1FrameWithoutActors(benchmark::State& state) {
  Level level(false);
  for (auto _ : state) level.frame();
}
BENCHMARK(BM_Level1FrameWithoutActors)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
