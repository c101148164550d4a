// Exact ray geometry in the plane, in double precision, for the 2D colliders.
#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace tw::hit2d::ray {

struct Hit {
  double distance = 0;  // along the unit direction
  double nx = 0, ny = 0;  // unit normal facing back along the ray
};

// The nearest crossing of the ray (origin, unit direction) with the segments joining consecutive `points`
// (and the last to the first when `loop`), within `maxDistance`. A segment lying on the ray is met at its
// nearer end.
bool segments(Vec2 origin, Vec2 direction, double maxDistance, const std::vector<Vec2>& points, bool loop, Hit& hit);
// Even-odd rule; points on the outline count as inside.
bool insidePolygon(Vec2 p, const std::vector<Vec2>& points);
// The nearest crossing with the circle's outline; the caller handles an origin inside.
bool circle(Vec2 origin, Vec2 direction, double maxDistance, Vec2 center, double radius, Hit& hit);

}  // namespace tw::hit2d::ray
