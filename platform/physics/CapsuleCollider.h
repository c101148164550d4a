// CapsuleCollider: a cylinder with half-ball caps along one axis of the object. `height` is the whole length,
// caps included (a height below twice the radius makes a ball). Scale: the height follows the scale along the
// axis, the radius the larger of the other two.
#pragma once
#include "platform/physics/Collider.h"

namespace tw {

class CapsuleCollider : public Collider {
  TW_CLASS(CapsuleCollider, Collider)
 public:
  Vec3 center{0, 0, 0};  // units, object frame; default the origin
  float radius = 0.5f;   // units [Limit: > 0]; default 0.5
  float height = 2;      // units, caps included [Limit: > 0]; default 2
  int direction = 1;     // axis of the object it lies along: 0 = x, 1 = y, 2 = z; default 1 (upright)

  ColliderShape shapeFor(Vec3 scale) const override;
  // World position of the lowest and highest point on the axis (the tips of the caps).
  Vec3 worldTip(bool top) const;
};

}  // namespace tw
