// Cost of the minimap in a headless frame of one physics step: the controller's frame step and 200 icons placed
// (clamped to the round outline by a 2D ray where near, turned with their owners), beside the same frame of the
// same world without the minimap ("ratio" = with / without, the interleaved median). 200 owners on a 120-unit
// square, all moving.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchRatio.h"
#include "actors/PlayerControls.h"
#include "minimap/MiniMapComponent.h"
#include "minimap/MiniMapController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/hit2d/CircleCollider2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr int kIcons = 200;
constexpr double kStep = 0.02;  // one physics step a frame

tw::SceneObject* widget(tw::Engine& e, tw::SceneObject* parent, const char* name, tw::Vec2 size) {
  tw::SceneObject* o = e.createObject(name, parent);
  o->addComponent<tw::RectTransform>()->sizeDelta = size;
  return o;
}

struct World {
  tw::Engine engine;
  std::vector<tw::SceneObject*> owners;

  explicit World(bool withMinimap) {
    engine.app().screenWidth = 1920, engine.app().screenHeight = 1080;
    tw::SceneObject* player = engine.createObject("Player");
    player->addComponent<tw::PlayerControls>();
    tw::SceneObject* canvas = engine.createObject("HUD");
    canvas->addComponent<tw::Canvas>();
    // Built ahead of the owners, so the controller exists before the first MiniMapComponent is
    // added.
    if (withMinimap) buildMap(canvas);
    for (int i = 0; i < kIcons; ++i) {
      tw::SceneObject* o = engine.createObject("Owner");
      // Twenty columns 6 apart and ten rows 12 apart: owner 47 has column 7 and row 2, so x = -18
      // and z = -36.
      o->setPosition({float(i % 20) * 6 - 60, 0, float(i / 20) * 12 - 60});
      if (withMinimap) o->addComponent<tw::MiniMapComponent>()->rotateWithObject = true;
      owners.push_back(o);
    }
    // Unmeasured frames, so start-up work stays out of the timings.
    engine.frame(kStep);
    engine.frame(kStep);
  }

  void buildMap(tw::SceneObject* canvas) {
    tw::SceneObject* hud = widget(engine, canvas, "CanvasMiniMap", {360, 360});
    hud->SetActive(false);
    tw::SceneObject* border = widget(engine, hud, "Border", {360, 360});
    border->addComponent<tw::Image>();
    tw::SceneObject* mask = widget(engine, border, "Mask", {320, 320});
    mask->addComponent<tw::Image>();
    mask->addComponent<tw::Mask>();
    widget(engine, mask, "Panel", {320, 320})->addComponent<tw::Image>();
    tw::SceneObject* shape = widget(engine, mask, "Shape", {300, 300});
    shape->addComponent<tw::hit2d::CircleCollider2D>()->radius = 146;
    engine.createObject("MapCamera", hud)->addComponent<tw::Camera>();
    auto* map = hud->addComponent<tw::MiniMapController>();
    map->shapeColliderGO = shape;
    map->iconPref.name = "MapIcon";
    map->mapMaterial = std::make_shared<tw::Material>();
    hud->SetActive(true);
  }

  void frame(int n) {
    engine.makeCurrent();
    for (size_t i = 0; i < owners.size(); ++i) {
      tw::SceneObject* o = owners[i];
      o->setPosition(o->position() + tw::Vec3{(n + i) % 2 ? 0.05f : -0.05f, 0, 0.03f});
      o->setEulerAngles({0, float((n * 3 + i) % 360), 0});
    }
    engine.frame(kStep);
  }
};

void BM_MiniMapFrameWith200Icons(benchmark::State& state) {
  tw::log::setEcho(false);
  int n = 0, m = 0;
  World plain(false), mapped(true);
  for (auto _ : state) mapped.frame(n++);
  state.counters["ratio"] = tw::bench::medianRatio([&] { mapped.frame(n++); }, [&] { plain.frame(m++); }, 200);
  state.counters["frame_without_us"] = tw::bench::nanosPerCall([&] { plain.frame(m++); }, 500) / 1000;
  state.counters["frame_with_us"] = tw::bench::nanosPerCall([&] { mapped.frame(n++); }, 500) / 1000;
}
BENCHMARK(BM_MiniMapFrameWith200Icons)->Unit(benchmark::kMicrosecond);

}  // namespace
