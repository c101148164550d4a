/*
 * Binds the sky's settings and evaluates its gradient on the CPU, with the same curve and limits
 * the sky shader gets.
 */
#include "platform/render/SkyMaterial.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"  // castSelf, which the record builder uses

namespace tw {

TW_BIND_RECORD(SkyMaterial) {
  b.field("topColor", &SkyMaterial::topColor);
  b.field("horizonColor", &SkyMaterial::horizonColor);
  b.field("bottomColor", &SkyMaterial::bottomColor);
  b.field("exponent", &SkyMaterial::exponent);
  b.field("texture", &SkyMaterial::texture);
  b.field("tint", &SkyMaterial::tint);
  b.field("exposure", &SkyMaterial::exposure);
}

Color SkyMaterial::gradientAt(Vec3 dir) const {
  float y = std::clamp(dir.normalized().y, -1.0f, 1.0f);
  // Height above or below the horizon becomes the blend weight: with exponent 2, y = 0.5 gives
  // 0.25, a quarter of the way from the horizon colour to the far one.
  float t = std::pow(std::fabs(y), std::clamp(exponent, 0.05f, 16.0f));
  const Color& far = y >= 0 ? topColor : bottomColor;
  auto mix = [&](float a, float b) { return (a + (b - a) * t) * std::clamp(exposure, 0.0f, 8.0f); };
  return {mix(horizonColor.r, far.r), mix(horizonColor.g, far.g), mix(horizonColor.b, far.b), 1};
}

}  // namespace tw
