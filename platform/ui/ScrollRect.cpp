/*
 * Each axis is kept as a position from 0 to 1 plus a stretch in canvas units, and both are turned
 * into a shift of the content's pivot. A drag sums its raw movement in pull_; the part between the
 * ends sets the position and the excess becomes stretch through the rubber band. After each frame
 * the stretch springs back unless a drag is on, and the content is placed again, which is when a
 * position given to the setters shows.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

namespace tw {

TW_BIND(ScrollRect) {
  b.field("content", &ScrollRect::content);
  b.field("horizontal", &ScrollRect::horizontal);
  b.field("vertical", &ScrollRect::vertical);
  b.field("elasticity", &ScrollRect::elasticity);
  b.property("normalizedPosition", &ScrollRect::normalizedPosition, &ScrollRect::setNormalizedPosition);
  b.property("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition,
             &ScrollRect::setHorizontalNormalizedPosition);
  b.property("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition,
             &ScrollRect::setVerticalNormalizedPosition);
  b.state("dragging", &ScrollRect::dragging_);
}

namespace {
// The rubber band: the further past the end, the less the content follows. `view` is the view's length.
float rubber(float over, float view) {
  if (view <= 0) return 0;
  // With a view of 200, a pull of 100 past the end shows about 43; the result nears the view's
  // length as the pull grows.
  return (1 - 1 / (std::fabs(over) * 0.55f / view + 1)) * view * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards 0 that arrives in about `smoothTime` seconds.
float springToZero(float x, float& speed, float smoothTime, float dt) {
  // smoothTime must be above zero, which the caller checks. decay stands in for exp(-k) and stays
  // below 1 for a positive step, so a long frame cannot make the spring run away.
  float omega = 2 / smoothTime, k = omega * dt;
  float decay = 1 / (1 + k + 0.48f * k * k + 0.235f * k * k * k);
  float temp = (speed + omega * x) * dt;
  speed = (speed - omega * temp) * decay;
  return (x + temp) * decay;
}

Rect canvasRectOf(const SceneObject& o) {
  auto* rt = o.getComponent<RectTransform>();
  return rt ? rt->rectInCanvas() : Rect{};
}
}  // namespace

void ScrollRect::setNormalizedPosition(Vec2 p) {
  // std::clamp would let NaN through, since its comparisons are false.
  auto clean = [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); };
  position_ = {clean(p.x), clean(p.y)};
}

Vec2 ScrollRect::scrollRange() const {
  SceneObject* c = content.get();
  if (!c) return {};
  Rect view = canvasRectOf(object()), r = canvasRectOf(*c);
  return {r.width - view.width, r.height - view.height};
}

void ScrollRect::beginDrag() {
  Vec2 range = scrollRange();
  // The drag starts from where the content is shown now, the stretch included.
  pull_ = {-position_.x * range.x + stretch_.x, -position_.y * range.y + stretch_.y};
  stretchSpeed_ = {};
  dragging_ = true;
}

void ScrollRect::dragBy(Vec2 delta) {
  if (!dragging_) beginDrag();
  Vec2 range = scrollRange();
  Rect view = canvasRectOf(object());
  auto axis = [&](bool on, float d, float r, float viewLength, float& pull, float& pos, float& stretch) {
    if (!on) return;
    pull += d;
    // The offset runs from 0 (position 0) to -r (position 1). With content 500 and view 200, r is
    // 300 and a pull of -90 gives position 0.3; content smaller than the view has a negative r, so
    // the ends swap sides.
    float lo = std::min(0.0f, -r), hi = std::max(0.0f, -r);
    float held = std::clamp(pull, lo, hi);
    stretch = elasticity > 0 ? rubber(pull - held, viewLength) : 0;
    if (r != 0) pos = std::clamp(-held / r, 0.0f, 1.0f);
  };
  axis(horizontal, delta.x, range.x, view.width, pull_.x, position_.x, stretch_.x);
  axis(vertical, delta.y, range.y, view.height, pull_.y, position_.y, stretch_.y);
  placeContent();
}

void ScrollRect::endDrag() { dragging_ = false; }

void ScrollRect::onDisabled() {
  dragging_ = false;
  stretch_ = stretchSpeed_ = {};
}

void ScrollRect::onAfterFrame() {
  if (!dragging_) {
    float dt = float(Engine::get().clock().realDeltaTime());
    for (auto [x, v] : {std::pair{&stretch_.x, &stretchSpeed_.x}, std::pair{&stretch_.y, &stretchSpeed_.y}}) {
      if (*x == 0) continue;
      *x = elasticity > 0 && dt > 0 ? springToZero(*x, *v, elasticity, dt) : 0;
      // The spring only nears zero, so a tiny stretch is ended here.
      if (std::fabs(*x) < 0.01f) *x = 0, *v = 0;
    }
  }
  placeContent();
}

void ScrollRect::placeContent() {
  SceneObject* c = content.get();
  auto* crt = c ? c->getComponent<RectTransform>() : nullptr;
  if (!crt) return;
  Rect view = canvasRectOf(object()), r = crt->rectInCanvas();
  Vec2 range{r.width - view.width, r.height - view.height};
  Vec2 move{0, 0};
  // Only the difference from where the content is now is applied, whatever its anchors and pivot;
  // an axis that is switched off stays put.
  if (horizontal) move.x = view.x - position_.x * range.x + stretch_.x - r.x;
  if (vertical) move.y = view.y - position_.y * range.y + stretch_.y - r.y;
  if (move.x != 0 || move.y != 0) crt->setPivotInCanvas(crt->pivotInCanvas() + move);
}

}  // namespace tw
