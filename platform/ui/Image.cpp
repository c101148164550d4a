#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace tw {

TW_BIND(Image) {
  b.field("sprite", &Image::sprite);
  b.field("color", &Image::color);
  b.field("type", &Image::type);
  // "type" names the component's class in scene files, so scene data sets the image type by this name.
  b.field("imageType", &Image::type);
  b.field("fillMethod", &Image::fillMethod);
  b.field("fillCenter", &Image::fillCenter);
  b.field("raycastTarget", &Image::raycastTarget);
  b.field("material", &Image::material);
  b.property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
}

void Image::setFillAmount(float v) { fillAmount_ = std::isnan(v) ? 0 : std::clamp(v, 0.0f, 1.0f); }

}  // namespace tw
