// A minimap HUD built in code on a 1920 x 1080 screen (one layout unit is one pixel): Border > Mask > Panel,
// a circular outline "MapShape" of radius 75 at the mask's centre, the map camera below the controller,
// and a player carrying PlayerControls. The HUD starts inactive, so a test can change fields before enable()
// runs the controller's set-up.
#pragma once
#include <gtest/gtest.h>

#include "actors/PlayerControls.h"
#include "minimap/MapObject.h"
#include "minimap/MiniMapComponent.h"
#include "minimap/MiniMapController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/hit2d/CircleCollider2D.h"
#include "platform/ui/Mask.h"
#include "tests/platform/ui/UiTestKit.h"

namespace tw::test {

constexpr double kStep = 0.02;  // one frame, one physics step

struct MapLayout {
  Vec2 maskSize{150, 150};
  Vec2 panelSize{150, 150};
  bool withMask = true;
  bool withCamera = true;
  bool withPlayer = true;

  static MapLayout sized(Vec2 mask, Vec2 panel) {
    MapLayout l;
    l.maskSize = mask, l.panelSize = panel;
    return l;
  }
  static MapLayout lacking(bool mask, bool camera, bool player) {
    MapLayout l;
    l.withMask = !mask, l.withCamera = !camera, l.withPlayer = !player;
    return l;
  }
};

class MiniMapFixture {
 public:
  explicit MiniMapFixture(const MapLayout& layout = {}) {
    log::clear();
    SceneObject* canvas = makeCanvas(engine);
    hud = makeWidget(engine, canvas, "CanvasMiniMap", {-700, -300}, {200, 200});
    hud->SetActive(false);
    border = makeWidget(engine, hud, "Border", {0, 0}, {170, 170});
    border->addComponent<Image>()->color = {0.2f, 0.3f, 0.4f, 0.9f};
    mask = makeWidget(engine, border, "Mask", {5, -5}, layout.maskSize);
    mask->addComponent<Image>();
    if (layout.withMask) mask->addComponent<Mask>();
    panel = makeWidget(engine, mask, "Panel", {0, 0}, layout.panelSize);
    panelImage = panel->addComponent<Image>();
    panelImage->color = {0.6f, 0.7f, 0.8f, 1};
    shape = makeWidget(engine, mask, "MapShape", {0, 0}, {150, 150});
    shape->addComponent<hit2d::CircleCollider2D>()->radius = 75;
    if (layout.withCamera) camera = engine.createObject("MapCamera", hud)->addComponent<Camera>();
    if (layout.withPlayer) {
      player = engine.createObject("Player");
      player->addComponent<PlayerControls>();
    }
    controller = hud->addComponent<MiniMapController>();
    controller->shapeColliderGO = shape;
    controller->iconPref.name = "MapIcon";
    controller->mapMaterial = std::make_shared<Material>();
    controller->mapCamera = camera;
  }

  void enable() { hud->SetActive(true); }

  static RectTransform& rect(SceneObject* o) { return *o->getComponent<RectTransform>(); }

  Engine engine;
  SceneObject *hud = nullptr, *border = nullptr, *mask = nullptr, *panel = nullptr, *shape = nullptr;
  SceneObject* player = nullptr;
  Image* panelImage = nullptr;
  Camera* camera = nullptr;
  MiniMapController* controller = nullptr;
};

inline int logCount(const std::string& part) {
  int n = 0;
  for (const LogLine& l : log::lines()) n += l.text.find(part) != std::string::npos;
  return n;
}

}  // namespace tw::test
