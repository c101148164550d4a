// CircleCollider2D: a filled circle of `radius` about `offset`. The radius grows with the larger axis of the
// frame's scale. A ray that starts inside it hits at its own origin, at distance 0.
#pragma once
#include "platform/hit2d/Collider2D.h"

namespace tw::hit2d {

class CircleCollider2D : public Collider2D {
  TW_CLASS(CircleCollider2D, Collider2D)
 public:
  float radius = 0.5f;    // local units [Limit: >= 0]; default 0.5
  Vec2 offset{0, 0};      // centre in the local 2D frame; default the origin

  bool raycastIn(const Affine2& frame, Vec2 origin, Vec2 direction, float maxDistance,
                 RaycastHit2D& hit) const override;
};

}  // namespace tw::hit2d
