// SphereCollider: a ball of `radius` about `center`. The radius grows with the largest axis of the object's
// scale, so a stretched object keeps a round collider.
#pragma once
#include "platform/physics/Collider.h"

namespace tw {

class SphereCollider : public Collider {
  TW_CLASS(SphereCollider, Collider)
 public:
  Vec3 center{0, 0, 0};  // units, object frame; default the origin
  float radius = 0.5f;   // units [Limit: > 0]; default 0.5

  ColliderShape shapeFor(Vec3 scale) const override;
};

}  // namespace tw
