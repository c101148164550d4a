// BoxCollider: a box of `size` about `center`, both in the object's frame and scaled with the object.
#pragma once
#include "platform/physics/Collider.h"

namespace tw {

class BoxCollider : public Collider {
  TW_CLASS(BoxCollider, Collider)
 public:
  Vec3 center{0, 0, 0};  // units, object frame; default the origin
  Vec3 size{1, 1, 1};    // full edge lengths, units [Limit: > 0]; default 1 x 1 x 1

  ColliderShape shapeFor(Vec3 scale) const override;
};

}  // namespace tw
