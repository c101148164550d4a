/*
 * Binds the sphere's fields and turns them, with the object's scale, into a shape description.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace tw {

TW_BIND(SphereCollider) {
  b.field("center", &SphereCollider::center);
  b.field("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::shapeFor(Vec3 s) const {
  if (!(radius > 0)) reportBadField("radius", "must be above 0; its absolute value is used");
  ColliderShape out;
  out.kind = ColliderShape::Kind::Sphere;
  out.center = scale(center, s);
  // Signs of the scale drop out: radius 0.5 at scale (1, -3, 2) gives 1.5.
  out.radius = usableLength(radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}));
  return out;
}

}  // namespace tw
