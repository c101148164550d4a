#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace tw {

TW_BIND(Slider) {
  b.field("minValue", &Slider::minValue);
  b.field("maxValue", &Slider::maxValue);
  b.field("wholeNumbers", &Slider::wholeNumbers);
  b.field("interactable", &Slider::interactable);
  b.field("onValueChanged", &Slider::onValueChanged);
  b.property("value", &Slider::value, &Slider::setValue);
  b.method("SetValue", &Slider::setValue);
}

void Slider::setValue(float v) {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  if (v == value_) return;
  value_ = v;
  onValueChanged.invoke();
}

float Slider::normalizedValue() const {
  return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}

}  // namespace tw
