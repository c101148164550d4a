#include "platform/render/SkyMaterial.h"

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

}  // namespace tw
