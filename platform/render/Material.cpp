/*
 * Binds the material's look to the field names a record uses; assetName is left out, so a record
 * cannot set it through these bindings.
 */
#include "platform/render/Material.h"

#include "platform/core/Component.h"  // castSelf, which the record builder uses

namespace tw {

TW_BIND_RECORD(Material) {
  b.field("color", &Material::color);
  b.field("texture", &Material::texture);
  b.field("mainTexture", &Material::mainTexture);
  b.field("tiling", &Material::tiling);
  b.field("offset", &Material::offset);
  b.field("unlit", &Material::unlit);
  b.field("transparent", &Material::transparent);
  b.field("doubleSided", &Material::doubleSided);
}

}  // namespace tw
