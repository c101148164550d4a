// EdgeCollider2D: a chain of line segments through `points`, closed into a loop when `closed` is set. It has
// no inside: a ray meets it where it crosses a segment, from either side.
#pragma once
#include <vector>

#include "platform/hit2d/Collider2D.h"

namespace tw::hit2d {

class EdgeCollider2D : public Collider2D {
  TW_CLASS(EdgeCollider2D, Collider2D)
 public:
  std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};  // local 2D frame; default one unit segment on x
  bool closed = false;  // also joins the last point to the first; default false

  bool raycastIn(const Affine2& frame, Vec2 origin, Vec2 direction, float maxDistance,
                 RaycastHit2D& hit) const override;
};

}  // namespace tw::hit2d
