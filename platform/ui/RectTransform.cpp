#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

// Applies `o` first, then this one.
Affine2 Affine2::operator*(const Affine2& o) const {
  return {a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d,        a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::inverse() const {
  float det = a * d - b * c;
  // A scale of 0 on an axis has no inverse; the default transform is returned instead of dividing
  // by zero.
  if (std::fabs(det) < 1e-12f) return {};
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine2 Affine2::rotation(float degrees) {
  float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}

namespace {
RectFrame screenFrame(const Canvas* canvas) {
  const AppState& app = Engine::get().app();
  float s = canvas ? canvas->scaleFactor() : 1;
  // Written this way round, the test also catches a NaN scale.
  if (!(s > 0)) s = 1;
  return {{0, 0, float(app.screenWidth) / s, float(app.screenHeight) / s}, {}};
}

// The widget's turn about z, in degrees, read from its local rotation.
float turnDegrees(const SceneObject& o) {
  Vec3 x = o.localRotation() * Vec3::right();
  // A widget turned edge-on has no direction left in the plane to measure.
  if (std::fabs(x.x) < 1e-9f && std::fabs(x.y) < 1e-9f) return 0;
  return std::atan2(x.y, x.x) * kRadToDeg;
}
}  // namespace

namespace ui {

RectFrame parentFrame(const SceneObject& o) {
  SceneObject* p = o.parent();
  if (!p) return screenFrame(o.getComponent<Canvas>());
  return contentFrame(*p);
}

RectFrame contentFrame(const SceneObject& o) {
  // One walk up to the root canvas (the highest object with a Canvas), then the frames laid out downwards from
  // it. Nothing it calls lays anything out, so the list of the walk is reused.
  static thread_local std::vector<const SceneObject*> chain;
  chain.clear();
  const Canvas* root = nullptr;
  size_t rootAt = 0;
  for (const SceneObject* p = &o; p; p = p->parent()) {
    if (const Canvas* c = p->getComponent<Canvas>()) root = c, rootAt = chain.size();
    chain.push_back(p);
  }
  RectFrame frame = screenFrame(root);
  for (size_t i = root ? rootAt : chain.size(); i-- > 0;)
    if (const auto* rt = chain[i]->getComponent<RectTransform>()) frame = rt->frameIn(frame);
  return frame;
}

Canvas* canvasOf(const SceneObject& o) {
  Canvas* found = nullptr;
  // No early exit: the outermost canvas wins, not the nearest.
  for (const SceneObject* p = &o; p; p = p->parent())
    if (auto* c = p->getComponent<Canvas>()) found = c;
  return found;
}

void corners(const Rect& r, const Affine2& m, Vec2 out[4]) {
  out[0] = m.apply({r.x, r.y});
  out[1] = m.apply({r.x + r.width, r.y});
  out[2] = m.apply({r.x + r.width, r.y + r.height});
  out[3] = m.apply({r.x, r.y + r.height});
}

}  // namespace ui

// The anchors' span stretches with the parent and sizeDelta adds to it. In a parent 200 wide at x
// 0, anchors 0 and 1, sizeDelta -20, pivot 0.5 and no offset give a width of 180, the pivot at 100
// and the left edge at 10.
Rect RectTransform::localRectIn(const Rect& pr) const {
  Vec2 sz{(anchorMax.x - anchorMin.x) * pr.width + sizeDelta.x, (anchorMax.y - anchorMin.y) * pr.height + sizeDelta.y};
  // The anchors' reference point, where the pivot sits when anchoredPosition is zero.
  float ax = pr.x + pr.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x);
  float ay = pr.y + pr.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y);
  float px = ax + anchoredPosition.x, py = ay + anchoredPosition.y;
  return {px - sz.x * pivot.x, py - sz.y * pivot.y, sz.x, sz.y};
}

RectFrame RectTransform::frameIn(const RectFrame& parent) const {
  Rect r = localRectIn(parent.rect);
  Vec3 s = object().localScale();
  // Most widgets are neither turned nor scaled: their own map is exactly the identity, so it is left out.
  const Quat q = object().localRotation();
  if (s.x == 1 && s.y == 1 && q.x == 0 && q.y == 0 && q.z == 0) return {r, parent.toCanvas};
  Vec2 p{r.x + r.width * pivot.x, r.y + r.height * pivot.y};
  float turn = turnDegrees(object());
  Affine2 own = Affine2::translation(p) * Affine2::rotation(turn) * Affine2::scaling({s.x, s.y}) *
                Affine2::translation({-p.x, -p.y});
  return {r, parent.toCanvas * own};
}

Vec2 RectTransform::size() const {
  Rect r = ui::contentFrame(object()).rect;
  return {r.width, r.height};
}

Rect RectTransform::rectInCanvas() const {
  RectFrame f = ui::contentFrame(object());
  Vec2 c[4];
  ui::corners(f.rect, f.toCanvas, c);
  // A turned widget yields the upright box around its corners.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& v : c) {
    x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::pivotInCanvas() const {
  // The widget's own scale and turn leave its pivot where it is.
  RectFrame f = ui::contentFrame(object());
  return f.toCanvas.apply({f.rect.x + f.rect.width * pivot.x, f.rect.y + f.rect.height * pivot.y});
}

void RectTransform::setPivotInCanvas(Vec2 canvasPoint) {
  RectFrame parent = ui::parentFrame(object());
  // anchoredPosition moves the pivot one to one in the parent's units, so the target is brought
  // there first and the difference added.
  Vec2 want = parent.toCanvas.inverse().apply(canvasPoint);
  Rect r = localRectIn(parent.rect);
  Vec2 now{r.x + r.width * pivot.x, r.y + r.height * pivot.y};
  anchoredPosition = anchoredPosition + (want - now);
}

bool RectTransform::containsCanvasPoint(Vec2 canvasPoint) const {
  RectFrame f = ui::contentFrame(object());
  // Taking the point back into the widget's own units lets a turned widget be tested as a plain
  // rectangle.
  return f.rect.contains(f.toCanvas.inverse().apply(canvasPoint));
}

}  // namespace tw
