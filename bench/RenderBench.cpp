// Frame cost of the renderer at 1280 x 720 on a hidden window (SDL's offscreen driver where there is no display):
// a field of 2,000 meshes of five shapes and eight colours under a shadow-casting sun, beside an empty frame (the
// same camera and sky, no meshes) measured in the same run, for each quality level.
// Counters: fps and emptyFps (frames per second, GL work finished each frame), ratio = mesh frame / empty frame,
// drawCalls of the mesh frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "BenchRatio.h"
#include "support/BenchWindow.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GlContext.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace {

// A camera over a field of `meshes` shapes: 50 columns, rows of 2.5 units, materials shared by colour.
void buildField(tw::Engine& engine, int meshes) {
  engine.app().screenWidth = 1280, engine.app().screenHeight = 720;
  tw::SceneObject* eye = engine.createObject("Camera");
  eye->setTag("MainCamera");
  eye->setPosition({0, 18, -30});
  eye->setEulerAngles({30, 0, 0});
  eye->addComponent<tw::Camera>()->farClip = 300;
  tw::SceneObject* sun = engine.createObject("Sun");
  sun->setEulerAngles({50, -30, 0});
  sun->addComponent<tw::Light>();
  if (meshes == 0) return;
  tw::SceneObject* ground = engine.createObject("Ground");
  ground->setLocalScale({15, 1, 15});
  ground->addComponent<tw::MeshRenderer>()->mesh = "plane";

  const char* shapes[] = {"box", "sphere", "cylinder", "capsule", "cone"};
  std::vector<tw::MaterialRef> colours;
  for (int i = 0; i < 8; ++i) {
    auto m = std::make_shared<tw::Material>();
    m->color = {0.3f + 0.1f * float(i % 4), 0.4f + 0.07f * float(i), 0.9f - 0.1f * float(i), 1};
    colours.push_back(m);
  }
  for (int i = 0; i < meshes - 1; ++i) {
    tw::SceneObject* o = engine.createObject("Mesh");
    int column = i % 50, row = i / 50;
    o->setPosition({-61.25f + 2.5f * float(column), 0.5f, -20 + 2.5f * float(row)});
    o->setEulerAngles({0, float((i * 37) % 360), 0});
    o->setLocalScale({0.8f, 0.8f, 0.8f});
    auto* r = o->addComponent<tw::MeshRenderer>();
    r->mesh = shapes[i % 5];
    r->material = colours[size_t(i * 7 % 8)];
  }
}

void BM_Frame2000Meshes(benchmark::State& state) {
  tw::log::setEcho(false);
  auto gl = tw::bench::openHiddenWindow();
  if (!gl) {
    state.SkipWithError("no GL context");
    return;
  }
  const int quality = int(state.range(0));
  double empty = 0;
  {
    tw::Engine engine;
    engine.app().qualityLevel = quality;
    buildField(engine, 0);
    empty = tw::bench::finishedFrameNanos(engine, *gl, 30);
  }
  tw::Engine engine;
  engine.app().qualityLevel = quality;
  buildField(engine, 2000);
  for (auto _ : state) tw::bench::finishedFrame(engine, *gl);
  double full = tw::bench::finishedFrameNanos(engine, *gl, 10);
  state.counters["fps"] = 1e9 / full;
  state.counters["emptyFps"] = 1e9 / empty;
  state.counters["ratio"] = full / empty;
  state.counters["drawCalls"] = tw::render::RenderSystem::get().lastFrame().drawCalls;
  state.counters["meshesDrawn"] = tw::render::RenderSystem::get().lastFrame().meshesDrawn;
}
BENCHMARK(BM_Frame2000Meshes)->ArgName("quality")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
