/*
 * Binds the box's fields and combines them with the object's world scale into a shape description.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

namespace tw {

TW_BIND(BoxCollider) {
  b.field("center", &BoxCollider::center);
  b.field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::shapeFor(Vec3 s) const {
  // Written as a negation so that a NaN edge is reported too.
  if (!(size.x > 0 && size.y > 0 && size.z > 0)) reportBadField("size", "must be above 0; its absolute value is used");
  ColliderShape out;
  out.kind = ColliderShape::Kind::Box;
  out.center = scale(center, s);
  out.size = {usableLength(size.x * s.x), usableLength(size.y * s.y), usableLength(size.z * s.z)};
  return out;
}

}  // namespace tw
