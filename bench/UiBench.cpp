// Cost of drawing a 200-widget canvas (pictures, 9-sliced frames, plain colours, texts, radial fills, a mask)
// at 1280 x 720 under the offscreen video driver, beside an empty frame drawn the same way in the same run
// ("ratio" = canvas frame / empty frame). Each frame clears, runs the engine (the UI draws in its GUI phase)
// and waits for the GPU, so both sides hold the driver's work as well as ours.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "BenchRatio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/GlContext.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kWidgets = 200;

std::unique_ptr<tw::render::GlContext> openWindow() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  tw::render::WindowSpec want;
  want.title = "ui bench";
  want.width = kWidth, want.height = kHeight;
  want.visible = false, want.vsync = false;
  return tw::render::GlContext::open(want);
}

tw::SceneObject* widget(tw::Engine& e, tw::SceneObject* parent, tw::Vec2 pos, tw::Vec2 size) {
  tw::SceneObject* o = e.createObject("W", parent);
  auto* rt = o->addComponent<tw::RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return o;
}

// 200 widgets in a 20 x 10 grid of 60-unit cells, five kinds in turn; the last 40 inside a mask.
void buildCanvas(tw::Engine& e) {
  tw::SceneObject* canvas = e.createObject("Canvas");
  canvas->addComponent<tw::Canvas>()->referenceResolution = {float(kWidth), float(kHeight)};
  tw::SceneObject* masked = widget(e, canvas, {0, 0}, {float(kWidth), 140});
  masked->addComponent<tw::Image>()->sprite = "white.png";
  masked->addComponent<tw::Mask>()->showMaskGraphic = false;
  const char* icons[] = {"heart.png", "coin.png", "star.png", "cash.png"};
  for (int i = 0; i < kWidgets - 1; ++i) {
    int col = i % 20, row = i / 20;
    tw::SceneObject* parent = row >= 8 ? masked : canvas;
    tw::Vec2 pos{10 + col * 63.0f, (row >= 8 ? 10 : 160) + (row % 8) * 66.0f};
    tw::SceneObject* w = widget(e, parent, pos, {58, 58});
    switch (i % 5) {
      case 0: w->addComponent<tw::Image>()->sprite = icons[(i / 5) % 4]; break;
      case 1: {
        auto* img = w->addComponent<tw::Image>();
        img->sprite = "button.png";
        img->type = tw::ImageType::Sliced;
        break;
      }
      case 2: w->addComponent<tw::Image>()->color = {0.2f, 0.5f, 0.9f, 0.8f}; break;
      case 3: {
        auto* t = w->addComponent<tw::Text>();
        t->text = "Item " + std::to_string(i);
        t->fontSize = 18;
        break;
      }
      case 4: {
        auto* img = w->addComponent<tw::Image>();
        img->sprite = "white.png";
        img->type = tw::ImageType::Filled;
        img->fillMethod = tw::FillMethod::Radial360;
        img->setFillAmount(0.1f + 0.8f * float(i % 7) / 6);
        break;
      }
    }
  }
}

void drawFrame(tw::Engine& e) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  e.frame(1.0 / 60);
  glFinish();
}

void BM_UiDrawOf200Widgets(benchmark::State& state) {
  tw::log::setEcho(false);
  auto gl = openWindow();
  if (!gl) {
    state.SkipWithError("no GL context under the offscreen driver");
    return;
  }
  double empty = 0, full = 0;
  {
    tw::Engine engine;
    engine.app().screenWidth = kWidth, engine.app().screenHeight = kHeight;
    engine.system<tw::UiSystem>();
    empty = tw::bench::nanosPerCall([&] { drawFrame(engine); }, 300);
  }
  tw::Engine engine;
  engine.app().screenWidth = kWidth, engine.app().screenHeight = kHeight;
  buildCanvas(engine);
  drawFrame(engine);
  for (auto _ : state) drawFrame(engine);
  full = tw::bench::nanosPerCall([&] { drawFrame(engine); }, 300);
  auto* ui = engine.findSystem<tw::UiSystem>();
  state.counters["ratio"] = full / empty;
  state.counters["empty_frame_us"] = empty / 1000;
  if (ui && ui->canvasRenderer()) {
    state.counters["vertices"] = double(ui->canvasRenderer()->batch().vertexCount());
    state.counters["draw_calls"] = ui->canvasRenderer()->lastDrawCalls();
  }
}
BENCHMARK(BM_UiDrawOf200Widgets)->Unit(benchmark::kMicrosecond);

}  // namespace
