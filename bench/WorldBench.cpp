// Frame cost of the level world at 1280 x 720 on a hidden window (Mesa's software renderer where there is no
// GPU): each variant of Level_1 with its terrain, roads, scenery, bus and creatures, against the flat level the
// world replaced (bench/fixtures/Level_1_flat.json: a green plane, a capsule and a few boxes), measured in the
// same run after the same warm-up, each as the fastest of 31 frames. Counters: fps, flatFps, ratio = variant
// frame / flat frame at the same quality 2 (1 or less: the world draws at least as fast as the flat level did),
// drawCalls, meshesDrawn; and the variant at the quality a first run on this renderer with two cores starts at
// (Quality.h), against the flat level at 2, the quality every machine drew it at before the game chose one by
// machine: startingQuality, startingFps, startingRatio. The software renderer draws on two threads
// (LP_NUM_THREADS, unless already set), as a phone's share of cores would.
// Also the flat level with the world's terrain in place of its plane and nothing else of the world
// (BM_TerrainAlone), against the flat level as it is, at quality 2: ratio, the least any variant can cost against
// the flat level.
// Also the frame rate of each quality level (Quality.h) on the first variant, as the game starts it, against an
// empty frame (a scene of one camera that clears the picture) at that level in the same run. Counters: fps,
// emptyFps, ratio = level frame / empty frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "BenchRatio.h"
#include "support/BenchWindow.h"
#include "app/Options.h"
#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GlContext.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Quality.h"
#include "platform/render/RenderSystem.h"

namespace {

// Loads `file` with `variant` as the stored level and plays two seconds of it, so the rider has spawned and
// the camera has settled; the frames after that are the ones measured.
bool loadLevel(tw::Engine& engine, tw::render::GlContext& gl, const std::string& file, int variant, int quality = 2) {
  engine.app().screenWidth = 1280, engine.app().screenHeight = 720;
  engine.app().qualityLevel = quality;
  engine.app().headless = false;
  engine.store().setInt("LevelUnlocked", variant);
  tw::Options o;
  o.sceneFile = file;
  if (!tw::loadStartScene(o)) return false;
  for (int i = 0; i < 120; ++i) {
    engine.frame(1.0 / 60);
    gl.swap();
  }
  return true;
}

std::unique_ptr<tw::render::GlContext> openWindow() {
  tw::log::setEcho(false);
  setenv("LP_NUM_THREADS", "2", 0);
  return tw::bench::openHiddenWindow();
}

void BM_LevelVariantFrame(benchmark::State& state) {
  auto gl = openWindow();
  if (!gl) {
    state.SkipWithError("no GL context");
    return;
  }
  const int variant = int(state.range(0));
  double flat = 0;
  {
    tw::Engine engine;
    if (!loadLevel(engine, *gl, TW_BENCH_DIR "/fixtures/Level_1_flat.json", variant)) {
      state.SkipWithError("the flat level did not load");
      return;
    }
    flat = tw::bench::fastestFrameNanos(engine, *gl, 31);
  }
  tw::Engine engine;
  if (!loadLevel(engine, *gl, TW_CONTENT_DIR "/scenes/Level_1.json", variant)) {
    state.SkipWithError("Level_1 did not load");
    return;
  }
  for (auto _ : state) tw::bench::finishedFrame(engine, *gl);
  double world = tw::bench::fastestFrameNanos(engine, *gl, 31);
  state.counters["drawCalls"] = tw::render::RenderSystem::get().lastFrame().drawCalls;
  state.counters["meshesDrawn"] = tw::render::RenderSystem::get().lastFrame().meshesDrawn;
  // Two cores, as LP_NUM_THREADS gives the renderer.
  const int starting = tw::render::startingQuality(gl->rendererName(), 2);
  engine.app().qualityLevel = starting;
  double asStarted = tw::bench::fastestFrameNanos(engine, *gl, 31);
  state.counters["startingQuality"] = starting;
  state.counters["startingFps"] = 1e9 / asStarted;
  state.counters["startingRatio"] = asStarted / flat;
  state.counters["fps"] = 1e9 / world;
  state.counters["flatFps"] = 1e9 / flat;
  state.counters["ratio"] = world / flat;
}
BENCHMARK(BM_LevelVariantFrame)->ArgName("variant")->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(10);

// Adds Level_1's "Ground", the terrain tiles as the scene file has them, to the flat level; null if it could not.
tw::SceneObject* addTerrain(tw::Engine& engine) {
  const std::string file = TW_CONTENT_DIR "/scenes/Level_1.json";
  std::optional<tw::json> doc = tw::content::readJson(file);
  if (!doc) return nullptr;
  for (const tw::json& root : (*doc)["objects"]) {
    if (root.value("name", "") != "Ground") continue;
    tw::BuildResult built = tw::buildTree(root, file);
    if (!built.errors.empty()) return nullptr;
    tw::SceneObject* terrain = engine.object(built.roots.front());
    engine.adopt(terrain, nullptr);
    return terrain;
  }
  return nullptr;
}

// The flat level drawn in turn with its plane and with the terrain in its place (the plane's collider stays, so
// the rider stands as before): the median of fifteen ratios of five frames each (BenchRatio.h), as load on a
// shared machine falls on both sides of it.
void BM_TerrainAlone(benchmark::State& state) {
  auto gl = openWindow();
  if (!gl) {
    state.SkipWithError("no GL context");
    return;
  }
  tw::Engine engine;
  if (!loadLevel(engine, *gl, TW_BENCH_DIR "/fixtures/Level_1_flat.json", 0)) {
    state.SkipWithError("the flat level did not load");
    return;
  }
  tw::SceneObject* plane = engine.findByPath("Ground");
  tw::MeshRenderer* planeLook = plane ? plane->getComponent<tw::MeshRenderer>() : nullptr;
  tw::SceneObject* terrain = planeLook ? addTerrain(engine) : nullptr;
  if (!terrain) {
    state.SkipWithError("the terrain could not replace the flat level's plane");
    return;
  }
  auto show = [&](bool hills) {
    terrain->SetActive(hills);
    planeLook->SetEnabled(!hills);
  };
  auto hillsFrame = [&] { show(true), tw::bench::finishedFrame(engine, *gl); };
  auto planeFrame = [&] { show(false), tw::bench::finishedFrame(engine, *gl); };
  for (auto _ : state) tw::bench::finishedFrame(engine, *gl);
  state.counters["ratio"] = tw::bench::medianRatio(hillsFrame, planeFrame, 5);
  show(true);
  state.counters["fps"] = 1e9 / tw::bench::fastestFrameNanos(engine, *gl, 31);
  show(false);
  state.counters["flatFps"] = 1e9 / tw::bench::fastestFrameNanos(engine, *gl, 31);
}
BENCHMARK(BM_TerrainAlone)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LevelFrameAtQuality(benchmark::State& state) {
  auto gl = openWindow();
  if (!gl) {
    state.SkipWithError("no GL context");
    return;
  }
  const int quality = int(state.range(0));
  double empty = 0;
  {
    tw::Engine engine;
    engine.app().screenWidth = 1280, engine.app().screenHeight = 720;
    engine.app().headless = false;
    engine.app().qualityLevel = quality;
    engine.createObject("Main Camera")->addComponent<tw::Camera>()->clearFlags = tw::CameraClearFlags::SolidColor;
    empty = tw::bench::fastestFrameNanos(engine, *gl, 31);
  }
  tw::Engine engine;
  if (!loadLevel(engine, *gl, TW_CONTENT_DIR "/scenes/Level_1.json", 0, quality)) {
    state.SkipWithError("Level_1 did not load");
    return;
  }
  for (auto _ : state) tw::bench::finishedFrame(engine, *gl);
  double level = tw::bench::fastestFrameNanos(engine, *gl, 31);
  state.counters["fps"] = 1e9 / level;
  state.counters["emptyFps"] = 1e9 / empty;
  state.counters["ratio"] = level / empty;
}
BENCHMARK(BM_LevelFrameAtQuality)->ArgName("quality")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
