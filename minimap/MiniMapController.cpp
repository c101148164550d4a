#include "minimap/MiniMapController.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "actors/PlayerControls.h"
#include "minimap/MapObject.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Quality.h"
#include "platform/ui/Mask.h"

namespace tw {

TW_BIND(MiniMapController) {
  b.field("shapeColliderGO", &MiniMapController::shapeColliderGO);
  b.field("renderTex", &MiniMapController::renderTex);
  b.field("mapMaterial", &MiniMapController::mapMaterial);
  b.field("iconPref", &MiniMapController::iconPref);
  b.field("mapCamera", &MiniMapController::mapCamera);
  b.field("target", &MiniMapController::target);
  b.field("minimapLayers", &MiniMapController::minimapLayers);
  b.field("showBackground", &MiniMapController::showBackground);
  b.field("miniMapMask", &MiniMapController::miniMapMask);
  b.field("miniMapBorder", &MiniMapController::miniMapBorder);
  b.field("miniMapOpacity", &MiniMapController::miniMapOpacity);
  b.field("miniMapScale", &MiniMapController::miniMapScale);
  b.field("cameraOffset", &MiniMapController::cameraOffset);
  b.field("camSize", &MiniMapController::camSize);
  b.field("camFarClip", &MiniMapController::camFarClip);
  b.field("rotationOfCam", &MiniMapController::rotationOfCam);
  b.field("rotateWithTarget", &MiniMapController::rotateWithTarget);
  b.state("miniMapPanel", &MiniMapController::miniMapPanel);
  b.state("mapColor", &MiniMapController::mapColor);
  b.state("mapBorderColor", &MiniMapController::mapBorderColor);
  b.state("res", &MiniMapController::res);
  b.method("SetupRenderTexture", &MiniMapController::SetupRenderTexture);
  b.method("SetCam", &MiniMapController::SetCam);
}

namespace {
Vec2 screenSize() {
  const AppState& app = Engine::get().app();
  return {float(app.screenWidth), float(app.screenHeight)};
}

// Gives the widget this size (before scale), whatever its anchors.
void setSize(RectTransform& r, Vec2 size) { r.sizeDelta = r.sizeDelta + (size - r.size()); }

// Inactive ones count: the level's intro hides the player for a while.
SceneObject* playerObject() {
  PlayerControls* player = Engine::get().findComponent<PlayerControls>(true);
  return player ? &player->object() : nullptr;
}
}  // namespace

void MiniMapController::onEnabled() {
  // May stay unset if no player exists yet; SetCam and RegisterMapObject look again.
  if (!target.get()) target = playerObject();
  ownerIconMap.clear();
  if (!findInterface()) {
    drawMap(false);
    return;
  }
  mapCamera->cullingMask = minimapLayers;
  mapPanelMaskRect = mapPanelMask->object().getComponent<RectTransform>();
  mapPanelRect = miniMapPanel->getComponent<RectTransform>();
  if (!interfaceComplete()) {
    Engine::get().reportOnce("minimap-rects:" + object().path(),
                             object().path() + " MiniMapController: the masking element or the map panel has no "
                                               "RectTransform; the minimap draws nothing");
    drawMap(false);
    return;
  }
  mapPanelRect->anchoredPosition = mapPanelMaskRect->anchoredPosition;
  res = screenSize();
  miniMapPanelImage = mapPanel.get();
  miniMapPanelImage->SetEnabled(!showBackground);
  if (!mapMaterial) reportMissing("mapMaterial");
  SetupRenderTexture();
}

// Expects the border's Image on the parent, the Mask with its own Image below it, and the map
// panel as the mask's first child. Returns false at the first gap, which is reported once per
// object and gap.
bool MiniMapController::findInterface() {
  auto gap = [this](const std::string& what) {
    Engine::get().reportOnce("minimap:" + object().path() + ":" + what,
                             object().path() + " MiniMapController: " + what + "; the minimap draws nothing");
    return false;
  };
  // Cleared first so that an early return leaves interfaceComplete() false instead of passing on
  // references from an earlier run.
  mapPanelMask = nullptr, mapPanelBorder = nullptr, mapPanel = nullptr, miniMapPanel = ObjectRef();
  mapPanelRect = nullptr, mapPanelMaskRect = nullptr;
  if (!mapCamera.get()) mapCamera = object().getComponentInChildren<Camera>();
  Mask* mask = object().getComponentInChildren<Mask>();
  if (!mask) return gap("no active masking element (Image and Mask) below it");
  SceneObject& maskObject = mask->object();
  mapPanelMask = maskObject.getComponent<Image>();
  mapPanelBorder = maskObject.parent() ? maskObject.parent()->getComponent<Image>() : nullptr;
  miniMapPanel = maskObject.childCount() ? maskObject.child(0) : nullptr;
  mapPanel = miniMapPanel.get() ? miniMapPanel->getComponent<Image>() : nullptr;
  if (!mapPanelMask.get()) return gap("the masking element " + maskObject.path() + " has no Image");
  if (!mapPanelBorder.get()) return gap("the masking element's parent (the border) has no Image");
  if (!mapPanel.get()) return gap("the masking element's first child (the map panel) is missing or has no Image");
  // Only the red, green and blue of these colours last; onAfterFrame overwrites the alpha with
  // miniMapOpacity.
  mapColor = mapPanel->color;
  mapBorderColor = mapPanelBorder->color;
  if (!mapCamera.get()) return gap("no map camera: mapCamera is unset and no Camera is below it");
  return true;
}

bool MiniMapController::interfaceComplete() const {
  return mapPanelMask.get() && mapPanelBorder.get() && mapPanel.get() && mapCamera.get() && mapPanelRect.get() &&
         mapPanelMaskRect.get();
}

void MiniMapController::SetupRenderTexture() {
  if (!interfaceComplete()) return;
  releaseTexture();
  Vec2 size = mapPanelRect->size();
  // The size is cut to whole pixels: 200.7 gives 200.
  renderTex = std::make_shared<RenderTexture>(int(std::trunc(size.x)), int(std::trunc(size.y)), 24);
  renderTex->Create();
  if (mapMaterial) mapMaterial->mainTexture = renderTex;
  mapCamera->targetTexture = renderTex;
  // One below the maximum, so the increment in onAfterFrame reaches the maximum without
  // overflowing and cannot be below the redraw interval.
  framesShown = std::numeric_limits<int>::max() - 1;  // a new texture holds no picture yet: draw it at once
  // The masked graphics rebuild with the new texture.
  SceneObject& maskObject = mapPanelMask->object();
  maskObject.SetActive(false);
  maskObject.SetActive(true);
}

void MiniMapController::onAfterFrame() {
  if (!interfaceComplete()) return;
  mapPanelMask->sprite = miniMapMask;
  mapPanelBorder->sprite = miniMapBorder;
  mapPanelBorder->object().setLocalScale(miniMapScale);
  mapBorderColor.a = miniMapOpacity;
  mapColor.a = miniMapOpacity;
  mapPanelBorder->color = mapBorderColor;
  mapPanel->color = mapColor;
  // Whole layout units, halves to the even neighbour (the default rounding mode), so one texture pixel
  // covers one unit of the panel.
  Vec2 maskSize = mapPanelMaskRect->size();
  // 200.5 becomes 200 and 201.5 becomes 202.
  Vec2 rounded{std::nearbyint(maskSize.x), std::nearbyint(maskSize.y)};
  setSize(*mapPanelMaskRect.get(), rounded);
  // The panel takes its pivot and size from the mask after the mask itself is rounded, and both
  // steps come before the screen check so that a rebuilt texture gets the rounded size.
  mapPanelRect->setPivotInCanvas(mapPanelMaskRect->pivotInCanvas());
  setSize(*mapPanelRect.get(), rounded);
  if (Image* background = miniMapPanelImage.get()) background->SetEnabled(!showBackground);
  Vec2 screen = screenSize();
  if (screen.x != res.x || screen.y != res.y) {
    SetupRenderTexture();
    res = screen;
  }
  // At a low quality the picture is redrawn only every few frames; meanwhile the camera holds the pose it was
  // drawn from, so the icons placed through it stay on the picture.
  if (++framesShown < render::currentQuality().targetRedrawFrames) {
    // With targetRedrawFrames at 3 the counter reads 1, 2, 3 after a redraw: two frames are
    // skipped and the third draws. At 1 each frame draws.
    drawMap(false);
    return;
  }
  framesShown = 0;
  SetCam();
}

void MiniMapController::SetCam() {
  Camera* camera = mapCamera.get();
  if (!camera) return;
  camera->orthographic = true;
  camera->orthographicSize = camSize;
  camera->farClip = camFarClip;
  SceneObject* followed = target.get();
  // A player found here is followed from the next redraw on; this call still ends with the camera
  // off.
  if (!followed) {
    target = playerObject();
    if (!target.get())
      Engine::get().reportOnce("minimap-target:" + object().path(),
                               object().path() + " MiniMapController: target is unset and no object carries "
                                                 "PlayerControls; the map shows nothing until one does");
    drawMap(false);
    return;
  }
  SceneObject& cam = camera->object();
  // Angles add axis by axis: a target at (0, 90, 0) with rotationOfCam (90, 0, 0) gives (90, 90,
  // 0). Without rotateWithTarget the camera keeps rotationOfCam whichever way the target turns.
  cam.setEulerAngles(rotateWithTarget ? followed->eulerAngles() + rotationOfCam : rotationOfCam);
  // The offset is added in world axes, so it does not turn with the target.
  cam.setPosition(followed->position() + cameraOffset);
  drawMap(true);
}

MapObject* MiniMapController::RegisterMapObject(SceneObject* owner, const MiniMapEntity& mme) {
  if (!owner) return nullptr;
  if (!interfaceComplete()) {
    Engine::get().reportOnce("minimap-register:" + object().path() + ":" + owner->path(),
                             object().path() + " MiniMapController: the minimap's interface is incomplete; " +
                                 owner->path() + " gets no icon");
    return nullptr;
  }
  // Icons keep the target they register with; one that registers before the first frame step would get none.
  if (!target.get()) target = playerObject();
  if (!iconPref) {
    reportMissing("iconPref");
    return nullptr;
  }
  // The icon is made without a parent; SetMiniMapEntityValues puts it under the panel and places
  // it at once, which is why the camera and panel are checked before this point.
  SceneObject* icon = iconPref.instantiate({}, Quat::identity());
  if (!icon) return nullptr;  // the template's fault is logged by the loader
  auto* mapObject = icon->addComponent<MapObject>();
  mapObject->SetMiniMapEntityValues(this, mme, owner, mapCamera.get(), miniMapPanel.get());
  // Insertion fails when the owner's id is already listed. The earlier icon then keeps the entry,
  // so iconOf() and UnregisterMapObject go on finding that one.
  if (!ownerIconMap.try_emplace(owner->id(), icon).second) {
    log::warning(object().path() + " MiniMapController: " + owner->path() +
                 " is registered already; its new icon is placed but not listed, and no MapObject is returned");
    return nullptr;
  }
  return mapObject;
}

void MiniMapController::UnregisterMapObject(MapObject* mmo, SceneObject* owner) {
  if (owner) {
    auto it = ownerIconMap.find(owner->id());
    if (it != ownerIconMap.end()) {
      // The icon is destroyed through the iterator before the entry is erased, since erasing makes
      // the iterator invalid.
      Engine::get().destroy(it->second.get());
      ownerIconMap.erase(it);
    }
  }
  Engine::get().destroy(mmo);
}

// Gives null both for an unlisted owner and for a listed icon that no longer exists.
SceneObject* MiniMapController::iconOf(const SceneObject* owner) const {
  if (!owner) return nullptr;
  auto it = ownerIconMap.find(owner->id());
  return it == ownerIconMap.end() ? nullptr : it->second.get();
}

RectFrame MiniMapController::iconFrame(const SceneObject& panel) {
  const uint64_t step = Engine::get().clock().physicsStep();
  if (step == 0) return ui::contentFrame(panel);
  return stepFrame.get(step, panel.id(), [&] { return ui::contentFrame(panel); });
}

Vec3 MiniMapController::iconScreenPoint(const Camera& camera, Vec3 world) {
  const uint64_t step = Engine::get().clock().physicsStep();
  if (step == 0) return camera.WorldToScreenPoint(world);
  return stepProjection.get(step, camera.id(), [&] { return camera.screenProjection(); }).toScreen(world);
}

Affine2 MiniMapController::iconColliderFrame(const hit2d::Collider2D& collider) {
  const uint64_t step = Engine::get().clock().physicsStep();
  if (step == 0) return collider.frame();
  if (stepColliderFramesStep != step) {
    stepColliderFrames.clear();
    stepColliderFramesStep = step;
  }
  for (const auto& [id, frame] : stepColliderFrames)
    if (id == collider.id()) return frame;
  return stepColliderFrames.emplace_back(collider.id(), collider.frame()).second;
}

float MiniMapController::iconTargetAngle(const SceneObject& o, int axis) {
  Quat turn = o.localRotation();
  if (!(targetAngleObject == o.id()) || targetAngleAxis != axis ||
      std::memcmp(&turn, &targetAngleTurn, sizeof turn) != 0) {
    targetAngleValue = turn.eulerAngle(axis);
    targetAngleObject = o.id();
    targetAngleTurn = turn;
    targetAngleAxis = axis;
  }
  return targetAngleValue;
}

// The pointer is kept after release, so the IsCreated() check is what lets a second call, such as
// onDestroyed after onDisabled, pass without releasing again.
void MiniMapController::releaseTexture() {
  if (renderTex && renderTex->IsCreated()) renderTex->Release();
}

void MiniMapController::drawMap(bool on) {
  if (Camera* camera = mapCamera.get()) camera->SetEnabled(on);
}

// onEnabled builds a new texture, so the picture need not be kept while the controller is off.
void MiniMapController::onDisabled() {
  releaseTexture();
  drawMap(false);
}

void MiniMapController::onDestroyed() { releaseTexture(); }

}  // namespace tw
