#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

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
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
  auto clean = [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); };
  position_ = {clean(p.x), clean(p.y)};
}

}  // namespace tw
