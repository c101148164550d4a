/*
 * Binds each icon setting to the key that reflected data knows it by, so changing a string here
 * cuts off data that uses the old key.
 */
#include "minimap/MiniMapEntity.h"

#include "platform/core/Component.h"  // castSelf for records

namespace tw {

TW_BIND_RECORD(MiniMapEntity) {
  b.field("icon", &MiniMapEntity::icon);
  b.field("rotateWithObject", &MiniMapEntity::rotateWithObject);
  b.field("upAxis", &MiniMapEntity::upAxis);
  b.field("rotation", &MiniMapEntity::rotation);
  b.field("size", &MiniMapEntity::size);
  b.field("clampInBorder", &MiniMapEntity::clampInBorder);
  b.field("clampDist", &MiniMapEntity::clampDist);
}

}  // namespace tw
