#include "platform/hit2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/hit2d/Physics2D.h"
#include "platform/hit2d/RayGeometry2D.h"

namespace tw::hit2d {

TW_BIND(CircleCollider2D) {
  b.field("radius", &CircleCollider2D::radius);
  b.field("offset", &CircleCollider2D::offset);
}

bool CircleCollider2D::raycastIn(const Affine2& f, Vec2 origin, Vec2 direction, float maxDistance,
                                 RaycastHit2D& hit) const {
  Vec2 center = f.apply(offset);
  double grow = std::max(std::hypot(double(f.a), double(f.b)), std::hypot(double(f.c), double(f.d)));
  double r = std::fabs(double(radius)) * grow;
  if ((origin - center).length() <= r) {
    hit.point = origin;
    hit.normal = direction * -1;
    hit.distance = 0;
    return true;
  }
  ray::Hit h;
  if (!ray::circle(origin, direction, maxDistance, center, r, h)) return false;
  hit.point = {float(origin.x + direction.x * h.distance), float(origin.y + direction.y * h.distance)};
  hit.normal = {float(h.nx), float(h.ny)};
  hit.distance = float(h.distance);
  return true;
}

}  // namespace tw::hit2d
