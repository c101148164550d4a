// Frame cost of the level world at 1280 x 720 in a window (Mesa's software renderer where there is no GPU; the
// SDL offscreen driver where there is no display): each variant of Level_1 at each quality level, started at that
// level as a first run would, against the flat level the world replaced (bench/fixtures/Level_1_flat.json: a green
// plane, a capsule and a few boxes) started at the same level. Frame times are the median and the 90th percentile
// of 61 frames after the same warm-up, each frame's GL work finished and swapped. The software renderer draws on
// two threads (LP_NUM_THREADS, unless already set), as a phone's share of cores would.
// Counters of BM_LevelVariantFrame: fps (1 / median frame), medianMs, p90Ms, flatMedianMs, ratio = variant median /
// flat median; and the variant's frame statistics (RenderSystem.h): drawCalls, triangles, shaderSwitches,
// textureSwitches, offscreenPasses, fragmentsPerPixel, meshesDrawn.
// Also (BM_TerrainAlone) the flat level with the world's terrain in place of its plane and nothing else of the
// world, against the flat level as it is, at quality 2: the least any variant can cost against the flat level.
// Also (BM_CameraAlone) a scene of one camera and nothing else at each quality, against a bare window that is
// cleared and swapped with no engine at all: what drawing any 3D picture costs before there is anything in it.
// Also (BM_QualitySwitch) the first variant switched in play from quality 2 to 0, against the same variant started
// at 0: ratio 1 when nothing of the higher level lingers.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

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

constexpr int kMeasuredFrames = 61;

// Loads `file` with `variant` as the stored level and plays two seconds of it, so the rider has spawned and
// the camera has settled; the frames after that are the ones measured.
bool loadLevel(tw::Engine& engine, tw::render::GlContext& gl, const std::string& file, int variant, int quality) {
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

// The median and the 90th percentile of `frames` finished frames, in milliseconds.
struct FrameTimes {
  double median = 0, p90 = 0;
};

double percentile(std::vector<double> v, double p) {
  const size_t k = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
  std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(k), v.end());
  return v[k];
}

FrameTimes frameTimes(tw::Engine& engine, tw::render::GlContext& gl, int frames = kMeasuredFrames) {
  std::vector<double> ms;
  for (int i = 0; i < frames; ++i) ms.push_back(tw::bench::finishedFrameNanos(engine, gl, 1) / 1e6);
  return {percentile(ms, 0.5), percentile(ms, 0.9)};
}

// The counts of the busier of two frames (the minimap is redrawn only in every second one at quality 0).
void reportStats(benchmark::State& state, tw::Engine& engine, tw::render::GlContext& gl) {
  tw::render::RenderSystem& renderer = tw::render::RenderSystem::get();
  renderer.countFragments(true);
  tw::render::FrameStats s;
  for (int i = 0; i < 2; ++i) {
    tw::bench::finishedFrame(engine, gl);
    if (renderer.lastFrame().drawCalls > s.drawCalls) s = renderer.lastFrame();
  }
  renderer.countFragments(false);
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["triangles"] = double(s.triangles);
  state.counters["shaderSwitches"] = s.shaderSwitches;
  state.counters["textureSwitches"] = s.textureSwitches;
  state.counters["offscreenPasses"] = s.offscreenPasses;
  state.counters["fragmentsPerPixel"] = s.fragmentsPerPixel;
  state.counters["meshesDrawn"] = s.meshesDrawn;
}

void BM_LevelVariantFrame(benchmark::State& state) {
  auto gl = openWindow();
  if (!gl) {
    state.SkipWithError("no GL context");
    return;
  }
  const int variant = int(state.range(0)), quality = int(state.range(1));
  FrameTimes flat;
  {
    tw::Engine engine;
    if (!loadLevel(engine, *gl, TW_BENCH_DIR "/fixtures/Level_1_flat.json", variant, quality)) {
      state.SkipWithError("the flat level did not load");
      return;
    }
    flat = frameTimes(engine, *gl);
  }
  tw::Engine engine;
  if (!loadLevel(engine, *gl, TW_CONTENT_DIR "/scenes/Level_1.json", variant, quality)) {
    state.SkipWithError("Level_1 did not load");
    return;
  }
  for (auto _ : state) tw::bench::finishedFrame(engine, *gl);
  reportStats(state, engine, *gl);
  FrameTimes world = frameTimes(engine, *gl);
  state.counters["fps"] = 1e3 / world.median;
  state.counters["medianMs"] = world.median;
  state.counters["p90Ms"] = world.p90;
  state.counters["flatMedianMs"] = flat.median;
  state.counters["ratio"] = world.median / flat.median;
}
BENCHMARK(BM_LevelVariantFrame)
    ->ArgNames({"variant", "quality"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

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
  if (!loadLevel(engine, *gl, TW_BENCH_DIR "/fixtures/Level_1_flat.json", 0, 2)) {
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
  state.counters["medianMs"] = frameTimes(engine, *gl).median;
  show(false);
  state.counters["flatMedianMs"] = frameTimes(engine, *gl).median;
}
BENCHMARK(BM_TerrainAlone)->Unit(benchmark::kMillisecond)->Iterations(10);

// A scene of one camera with the default sky, drawn in turn with a frame of a bare window (clear the window,
// finish, swap: what any program pays to show a picture), the median of fifteen ratios of five frames each.
// Counters: ratio, medianMs, bareMedianMs, offscreenPasses, drawCalls.
void BM_CameraAlone(benchmark::State& state) {
  auto gl = openWindow();
  if (!gl) {
    state.SkipWithError("no GL context");
    return;
  }
  tw::Engine engine;
  engine.app().screenWidth = 1280, engine.app().screenHeight = 720;
  engine.app().headless = false;
  engine.app().qualityLevel = int(state.range(0));
  engine.createObject("Main Camera")->addComponent<tw::Camera>();
  auto cameraFrame = [&] { tw::bench::finishedFrame(engine, *gl); };
  auto bareFrame = [&] {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 1280, 720);
    glClearColor(0.19f, 0.3f, 0.47f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    gl->swap();
  };
  for (auto _ : state) cameraFrame();
  state.counters["ratio"] = tw::bench::medianRatio(cameraFrame, bareFrame, 5);
  state.counters["medianMs"] = frameTimes(engine, *gl).median;
  std::vector<double> bare;
  for (int i = 0; i < kMeasuredFrames; ++i) bare.push_back(tw::bench::nanosPerCall(bareFrame, 1) / 1e6);
  state.counters["bareMedianMs"] = percentile(bare, 0.5);
  cameraFrame();
  state.counters["offscreenPasses"] = tw::render::RenderSystem::get().lastFrame().offscreenPasses;
  state.counters["drawCalls"] = tw::render::RenderSystem::get().lastFrame().drawCalls;
}
BENCHMARK(BM_CameraAlone)->ArgName("quality")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(10);

// The first variant started at quality 2, played, switched to 0 and played on, against the same variant started
// at 0 and played as long, so both are measured over the same stretch of the level (its intro changes what is
// on the screen): ratio = median frame after the switch / median frame of the level started at 0 (1: nothing of
// the higher level lingers). Each side is loaded three times in turn and the median of the three ratios kept.
double medianFrameAt(tw::render::GlContext& gl, int startQuality, bool switchToLow) {
  tw::Engine engine;
  if (!loadLevel(engine, gl, TW_CONTENT_DIR "/scenes/Level_1.json", 0, startQuality)) return 0;
  for (int i = 0; i < 30; ++i) tw::bench::finishedFrame(engine, gl);
  if (switchToLow) engine.app().qualityLevel = 0;
  for (int i = 0; i < 30; ++i) tw::bench::finishedFrame(engine, gl);
  return frameTimes(engine, gl).median;
}

void BM_QualitySwitch(benchmark::State& state) {
  auto gl = openWindow();
  if (!gl) {
    state.SkipWithError("no GL context");
    return;
  }
  for (auto _ : state) {
  }
  std::vector<double> ratios, started, switched;
  for (int round = 0; round < 3; ++round) {
    started.push_back(medianFrameAt(*gl, 0, false));
    switched.push_back(medianFrameAt(*gl, 2, true));
    if (started.back() <= 0 || switched.back() <= 0) {
      state.SkipWithError("Level_1 did not load");
      return;
    }
    ratios.push_back(switched.back() / started.back());
  }
  state.counters["medianMs"] = percentile(switched, 0.5);
  state.counters["startedMedianMs"] = percentile(started, 0.5);
  state.counters["ratio"] = percentile(ratios, 0.5);
}
BENCHMARK(BM_QualitySwitch)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
