#include "minimap/MapObject.h"

#include <cmath>

#include "minimap/MiniMapController.h"
#include "platform/core/Engine.h"
#include "platform/hit2d/Physics2D.h"

namespace tw {

TW_BIND(MapObject) {
  b.state("owner", &MapObject::owner);
  b.state("mmc", &MapObject::mmc);
  b.state("mapCamera", &MapObject::mapCamera);
  b.state("panelGO", &MapObject::panelGO);
  b.state("screenPos", &MapObject::screenPos);
  b.state("miniMapTarget", &MapObject::miniMapTarget);
  b.method("SetPositionAndRotation", &MapObject::SetPositionAndRotation);
  b.method("SetPosition", &MapObject::SetPosition);
  b.method("ClampIconColliderWise", &MapObject::ClampIconColliderWise);
  b.method("SetRotation", &MapObject::SetRotation);
}

void MapObject::SetMiniMapEntityValues(MiniMapController* controller, const MiniMapEntity& mme, SceneObject* attachedGO,
                                       Camera* renderCamera, SceneObject* parentPanelGO) {
  linkedMiniMapEntity = mme;
  owner = attachedGO;
  mapCamera = renderCamera;
  panelGO = parentPanelGO;
  spr = object().getComponent<Image>();
  if (Image* image = spr.get()) image->sprite = mme.icon;
  sprRect = object().getComponent<RectTransform>();
  // The icon template is anchored at the centre of its parent, so its size is its sizeDelta.
  if (RectTransform* r = sprRect.get()) r->sizeDelta = mme.size;
  rt = parentPanelGO ? parentPanelGO->getComponent<RectTransform>() : nullptr;
  mmc = controller;
  miniMapTarget = controller ? controller->target : ObjectRef();
  SetPositionAndRotation();
}

void MapObject::onPhysicsStep() {
  // Only an icon made by registration has an owner to outlive; one put on an object by hand leaves it alone.
  if (!owner.id()) return;
  if (!owner.get()) {
    Engine::get().destroy(&object());
    return;
  }
  SetPositionAndRotation();
}

void MapObject::SetPositionAndRotation() {
  SceneObject* panel = panelGO.get();
  if (panel && object().parent() != panel) object().setParent(panel, false);
  SetPosition();
  SetRotation();
}

void MapObject::SetPosition() {
  Camera* camera = mapCamera.get();
  SceneObject* o = owner.get();
  if (!camera || !o) return;
  MiniMapController* controller = mmc.get();
  Vec3 p = controller ? controller->iconScreenPoint(*camera, o->position()) : camera->WorldToScreenPoint(o->position());
  screenPos = {p.x, p.y};
  SceneObject* followed = controller ? controller->target.get() : nullptr;
  if (linkedMiniMapEntity.clampInBorder && followed &&
      distance(o->position(), followed->position()) < linkedMiniMapEntity.clampDist) {
    ClampIconColliderWise();
    return;
  }
  if (RectTransform* panel = rt.get()) placeUnclamped(panelFrame(*panel));
}

RectFrame MapObject::panelFrame(const RectTransform& panel) {
  MiniMapController* controller = mmc.get();
  return controller ? controller->iconFrame(panel.object()) : ui::contentFrame(panel.object());
}

// The icon's parent is the panel, so the panel's content frame is the one the icon is laid out in: one walk up
// the interface serves the panel's size, both pivots and the move (hundreds of icons do this every step).
Vec2 MapObject::placeUnclamped(const RectFrame& panelFrame) {
  RectTransform* icon = sprRect.get();
  if (!icon) return {};
  icon->anchoredPosition = screenPos - Vec2{panelFrame.rect.width, panelFrame.rect.height} * 0.5f;
  Rect r = icon->localRectIn(panelFrame.rect);
  return {r.x + r.width * icon->pivot.x, r.y + r.height * icon->pivot.y};
}

void MapObject::ClampIconColliderWise() {
  RectTransform* icon = sprRect.get();
  RectTransform* panel = rt.get();
  MiniMapController* controller = mmc.get();
  if (!icon || !panel) return;
  RectFrame frame = panelFrame(*panel);
  Vec2 local = placeUnclamped(frame);
  if (!controller) return;
  SceneObject* shape = controller->need(controller->shapeColliderGO, "shapeColliderGO");
  if (!shape) return;
  const Rect& pr = frame.rect;
  Vec2 centre = frame.toCanvas.apply({pr.x + pr.width * panel->pivot.x, pr.y + pr.height * panel->pivot.y});
  Vec2 from = frame.toCanvas.apply(local);
  auto frameOf = [controller](const hit2d::Collider2D& c) { return controller->iconColliderFrame(c); };
  using hit2d::Physics2D;
  for (const hit2d::RaycastHit2D& hit : Physics2D::raycastAll(from, centre - from, Physics2D::kNoLimit, frameOf)) {
    if (hit.object && hit.object->name() == shape->name()) {
      icon->anchoredPosition = icon->anchoredPosition + (frame.toCanvas.inverse().apply(hit.point) - local);
      return;
    }
  }
}

namespace {
float axisOf(Vec3 v, int k) { return k == 0 ? v.x : k == 1 ? v.y : v.z; }
// The local Euler angle of `o` about axis k, without the other two (hundreds of icons read this every step).
float localAngle(const SceneObject& o, int k) { return o.localRotation().eulerAngle(k); }
}  // namespace

// With s the sign of the chosen up axis k, O the owner's and T the map target's local angle about k,
// I the icon's own, c the map camera's roll:
//   rotateWithObject and rotateWithTarget   s (T - c - O) + rotation
//   rotateWithObject only                   rotation - s O
//   otherwise                               I + rotation   (for k = z and rotation != 0, a spinning icon)
void MapObject::SetRotation() {
  const MiniMapEntity& e = linkedMiniMapEntity;
  int k;
  if (std::fabs(e.upAxis.y) == 1) k = 1;
  else if (std::fabs(e.upAxis.z) == 1) k = 2;
  else if (std::fabs(e.upAxis.x) == 1) k = 0;
  else return;
  float s = axisOf(e.upAxis, k);
  SceneObject* o = owner.get();
  MiniMapController* controller = mmc.get();
  float theta;
  if (e.rotateWithObject && o && controller) {
    float ownerAngle = localAngle(*o, k);
    if (controller->rotateWithTarget) {
      SceneObject* t = miniMapTarget.get();
      float targetAngle = t ? controller->iconTargetAngle(*t, k) : 0;
      theta = s * (targetAngle - controller->rotationOfCam.z - ownerAngle) + e.rotation;
    } else {
      theta = e.rotation - s * ownerAngle;
    }
  } else {
    theta = localAngle(object(), k) + e.rotation;
  }
  object().setLocalRotation(Quat::aboutZ(theta));  // setLocalEulerAngles({0, 0, theta}), bit for bit
}

}  // namespace tw
