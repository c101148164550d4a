/*
 * Values pass through one setter, whether they come from code or from a pointer on the track, so
 * clamping, rounding and the change event are the same for both. The pointer path maps a canvas
 * point into the track's frame and then to a fraction of the range. Placing the parts goes the
 * other way, from value to fraction to anchors.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace tw {

TW_BIND(Slider) {
  b.field("minValue", &Slider::minValue);
  b.field("maxValue", &Slider::maxValue);
  b.field("wholeNumbers", &Slider::wholeNumbers);
  b.field("interactable", &Slider::interactable);
  b.field("onValueChanged", &Slider::onValueChanged);
  b.field("fillRect", &Slider::fillRect);
  b.field("handleRect", &Slider::handleRect);
  b.field("direction", &Slider::direction);
  b.property("value", &Slider::value, &Slider::setValue);
  b.method("SetValue", &Slider::setValue);
}

void Slider::setValue(float v) {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  // Compared after rounding, so a drag within one whole step fires no event; value_ is set before
  // the handlers run, so they read the new value.
  if (v == value_) return;
  value_ = v;
  onValueChanged.invoke();
}

float Slider::normalizedValue() const {
  return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}

namespace {
bool vertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
bool reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
}  // namespace

SceneObject& Slider::track() const {
  for (const ObjectRef* part : {&handleRect, &fillRect})
    if (SceneObject* o = part->get())
      if (SceneObject* p = o->parent()) return *p;
  return object();
}

void Slider::setValueFromCanvasPoint(Vec2 canvasPoint) {
  RectFrame f = ui::contentFrame(track());
  Vec2 local = f.toCanvas.inverse().apply(canvasPoint);
  float t = vertical(direction) ? (f.rect.height > 0 ? (local.y - f.rect.y) / f.rect.height : 0)
                                : (f.rect.width > 0 ? (local.x - f.rect.x) / f.rect.width : 0);
  // On a track 200 wide, a point 50 from the left gives 0.25; RightToLeft makes it 0.75, and a
  // range of 0 to 10 then gives 7.5.
  t = std::clamp(t, 0.0f, 1.0f);
  if (reversed(direction)) t = 1 - t;
  setValue(minValue + (maxValue - minValue) * t);
}

void Slider::placeParts() {
  // The limits are plain fields and may have moved past the value since it was set.
  float t = std::clamp(normalizedValue(), 0.0f, 1.0f);
  bool v = vertical(direction), rev = reversed(direction);
  auto axis = [v](Vec2& p) -> float& { return v ? p.y : p.x; };
  if (SceneObject* fill = fillRect.get())
    if (auto* rt = fill->getComponent<RectTransform>()) {
      axis(rt->anchorMin) = rev ? 1 - t : 0;
      axis(rt->anchorMax) = rev ? 1 : t;
    }
  if (SceneObject* handle = handleRect.get())
    if (auto* rt = handle->getComponent<RectTransform>()) axis(rt->anchorMin) = axis(rt->anchorMax) = rev ? 1 - t : t;
}

}  // namespace tw
