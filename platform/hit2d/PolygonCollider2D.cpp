#include "platform/hit2d/PolygonCollider2D.h"

#include "platform/hit2d/Physics2D.h"
#include "platform/hit2d/RayGeometry2D.h"

namespace tw::hit2d {

TW_BIND(PolygonCollider2D) { b.field("points", &PolygonCollider2D::points); }

bool PolygonCollider2D::raycastIn(const Affine2& f, Vec2 origin, Vec2 direction, float maxDistance,
                                  RaycastHit2D& hit) const {
  std::vector<Vec2> world;
  world.reserve(points.size());
  for (Vec2 p : points) world.push_back(f.apply(p));
  if (ray::insidePolygon(origin, world)) {
    hit.point = origin;
    hit.normal = direction * -1;
    hit.distance = 0;
    return true;
  }
  ray::Hit h;
  if (!ray::segments(origin, direction, maxDistance, world, true, h)) return false;
  hit.point = {float(origin.x + direction.x * h.distance), float(origin.y + direction.y * h.distance)};
  hit.normal = {float(h.nx), float(h.ny)};
  hit.distance = float(h.distance);
  return true;
}

}  // namespace tw::hit2d
