#include "platform/ui/RectTransform.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"

namespace tw {

TW_BIND(RectTransform) {
  b.field("anchorMin", &RectTransform::anchorMin);
  b.field("anchorMax", &RectTransform::anchorMax);
  b.field("pivot", &RectTransform::pivot);
  b.field("sizeDelta", &RectTransform::sizeDelta);
  b.field("anchoredPosition", &RectTransform::anchoredPosition);
}

namespace {
// The rectangle of the nearest rect-transformed ancestor, or the canvas's whole area.
Rect parentRect(const SceneObject& o) {
  SceneObject* p = o.parent();
  if (!p) {
    Canvas* canvas = o.getComponent<Canvas>();
    float s = canvas ? canvas->scaleFactor() : 1;
    const AppState& app = Engine::get().app();
    return {0, 0, float(app.screenWidth) / s, float(app.screenHeight) / s};
  }
  if (auto* rt = p->getComponent<RectTransform>()) return rt->rectInCanvas();
  if (Canvas* canvas = p->getComponent<Canvas>()) {
    float s = canvas->scaleFactor();
    const AppState& app = Engine::get().app();
    return {0, 0, float(app.screenWidth) / s, float(app.screenHeight) / s};
  }
  return parentRect(*p);
}
}  // namespace

Vec2 RectTransform::size() const {
  Rect pr = parentRect(object());
  return {(anchorMax.x - anchorMin.x) * pr.width + sizeDelta.x, (anchorMax.y - anchorMin.y) * pr.height + sizeDelta.y};
}

Rect RectTransform::rectInCanvas() const {
  Rect pr = parentRect(object());
  Vec2 sz = size();
  Vec3 s = object().localScale();
  sz = {sz.x * s.x, sz.y * s.y};
  // The anchors' reference point, where the pivot sits when anchoredPosition is zero.
  float ax = pr.x + pr.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x);
  float ay = pr.y + pr.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y);
  float px = ax + anchoredPosition.x, py = ay + anchoredPosition.y;
  return {px - sz.x * pivot.x, py - sz.y * pivot.y, sz.x, sz.y};
}

}  // namespace tw
