#include "platform/hit2d/EdgeCollider2D.h"

#include "platform/hit2d/Physics2D.h"
#include "platform/hit2d/RayGeometry2D.h"

namespace tw::hit2d {

TW_BIND(EdgeCollider2D) {
  b.field("points", &EdgeCollider2D::points);
  b.field("closed", &EdgeCollider2D::closed);
}

bool EdgeCollider2D::raycastIn(const Affine2& f, Vec2 origin, Vec2 direction, float maxDistance,
                               RaycastHit2D& hit) const {
  std::vector<Vec2> world;
  world.reserve(points.size());
  for (Vec2 p : points) world.push_back(f.apply(p));
  ray::Hit h;
  if (!ray::segments(origin, direction, maxDistance, world, closed, h)) return false;
  hit.point = {float(origin.x + direction.x * h.distance), float(origin.y + direction.y * h.distance)};
  hit.normal = {float(h.nx), float(h.ny)};
  hit.distance = float(h.distance);
  return true;
}

}  // namespace tw::hit2d
