// PolygonCollider2D: a filled outline through `points` (closed automatically; any simple polygon, convex or
// not). A ray that starts inside it hits at its own origin, at distance 0.
#pragma once
#include <vector>

#include "platform/hit2d/Collider2D.h"

namespace tw::hit2d {

class PolygonCollider2D : public Collider2D {
  TW_CLASS(PolygonCollider2D, Collider2D)
 public:
  // Corners in order, local 2D frame. Default: a 1 x 1 square about the origin. Fewer than 3: no area,
  // only the edges count.
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

  bool raycastIn(const Affine2& frame, Vec2 origin, Vec2 direction, float maxDistance,
                 RaycastHit2D& hit) const override;
};

}  // namespace tw::hit2d
