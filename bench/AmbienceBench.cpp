// Frame cost of a level's ambience: 500 spinning loot objects (the shipped coin, with its glow) and 200 swinging
// trees in 20 groups, added to the Level_1 scene as shipped, beside the same scene's frame without them measured
// in the same run ("ratio" = with / without, the interleaved median: the ambience is switched on and off
// between samples, outside what they measure). Logic only (headless), and drawn at 1280 x 720 on a hidden window.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "BenchRatio.h"
#include "ambience/TreeSwinger.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/GlContext.h"
#include "platform/render/MeshRenderer.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// The ambience, all under one root so that it can be switched on and off.
tw::SceneObject* addAmbience(tw::Engine& engine) {
  tw::SceneObject* root = engine.createObject("Ambience");
  tw::ObjectTemplate coin{"Loot_Coin"};
  for (int i = 0; i < 500; ++i)
    coin.instantiate({-37.5f + 3 * float(i % 25), 0, -30 + 3 * float(i / 25)}, tw::Quat::identity(), root);
  for (int g = 0; g < 20; ++g) {
    tw::SceneObject* group = engine.createObject("Trees", root);
    group->SetActive(false);
    auto* swinger = group->addComponent<tw::TreeSwinger>();
    swinger->swingSpeedX = 1, swinger->swingSpeedRandomnessX = 0.3f;
    swinger->swingMaxAngleX = 3, swinger->swingMaxAngleRandomnessX = 1;
    swinger->directionRandomness = 30;
    swinger->enableYAxisSwinging = g % 2 == 1;
    swinger->swingSpeedY = 0.6f, swinger->swingMaxAngleY = 20;
    for (int t = 0; t < 10; ++t) {
      tw::SceneObject* tree = engine.createObject("Tree", group);
      tree->setPosition({-45 + 4.5f * float(g), 0, 35 + 4.5f * float(t)});
      for (auto [mesh, y, s] : {std::tuple{"cylinder", 1.5f, 0.5f}, {"cone", 4.6f, 3.4f}}) {
        tw::SceneObject* part = engine.createObject(mesh, tree);
        part->setLocalPosition({0, y, 0});
        part->setLocalScale({s, s == 0.5f ? 1.5f : 3.6f, s});
        part->addComponent<tw::MeshRenderer>()->mesh = mesh;
      }
    }
    group->SetActive(true);
  }
  for (int i = 0; i < 30; ++i) engine.frame(kFrame);  // starts, spawn sounds, the first glow particles
  return root;
}

// Level_1 as shipped with the ambience added, measured with it on and off in turn; `frame` is one frame of the run.
void measure(benchmark::State& state, tw::Engine& engine, const std::function<void()>& frame) {
  if (!engine.scenes().loadNow("Level_1")) {
    state.SkipWithError("Level_1 does not load");
    return;
  }
  for (int i = 0; i < 30; ++i) frame();
  tw::SceneObject* ambience = addAmbience(engine);
  for (auto _ : state) frame();
  // Each sample's first call (not measured) is where the ambience is switched.
  auto framed = [&](bool on) {
    return [&, on] {
      if (ambience->activeSelf() != on) ambience->SetActive(on);
      frame();
    };
  };
  state.counters["ratio"] = tw::bench::medianRatio(framed(true), framed(false), 20);
  state.counters["withUs"] = tw::bench::nanosPerCall(framed(true), 20) / 1000;
  state.counters["withoutUs"] = tw::bench::nanosPerCall(framed(false), 20) / 1000;
}

void BM_Frame500SpinningLoot200SwingingTreesLogic(benchmark::State& state) {
  tw::log::setEcho(false);
  tw::Engine engine;
  measure(state, engine, [&] { engine.frame(kFrame); });
}
BENCHMARK(BM_Frame500SpinningLoot200SwingingTreesLogic)->Unit(benchmark::kMicrosecond)->Iterations(60);

void BM_Frame500SpinningLoot200SwingingTreesDrawn(benchmark::State& state) {
  tw::log::setEcho(false);
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  tw::render::WindowSpec want;
  want.width = 1280, want.height = 720, want.visible = false, want.vsync = false;
  auto gl = tw::render::GlContext::open(want);
  if (!gl) {
    state.SkipWithError("no GL context");
    return;
  }
  tw::Engine engine;
  engine.app().screenWidth = 1280, engine.app().screenHeight = 720;
  measure(state, engine, [&] {
    engine.frame(kFrame);
    glFinish();
    gl->swap();
  });
}
BENCHMARK(BM_Frame500SpinningLoot200SwingingTreesDrawn)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
