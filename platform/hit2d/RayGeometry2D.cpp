#include "platform/hit2d/RayGeometry2D.h"

#include <algorithm>
#include <cmath>

namespace tw::hit2d::ray {
namespace {

constexpr double kEps = 1e-9;

double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Ray against one segment a-b; keeps the nearer hit in `best`.
void segment(Vec2 o, Vec2 d, double maxDistance, Vec2 a, Vec2 b, Hit& best, bool& found) {
  double ex = double(b.x) - a.x, ey = double(b.y) - a.y;
  double wx = double(a.x) - o.x, wy = double(a.y) - o.y;
  double denom = cross(d.x, d.y, ex, ey);
  double len = std::sqrt(ex * ex + ey * ey);
  if (len < kEps) return;
  double t;
  if (std::fabs(denom) < kEps * len) {
    if (std::fabs(cross(wx, wy, d.x, d.y)) > kEps * std::max(1.0, len)) return;  // parallel, apart
    double ta = wx * d.x + wy * d.y, tb = ta + ex * d.x + ey * d.y;        // on the ray's line
    if (std::max(ta, tb) < 0) return;
    t = std::min(ta, tb) < 0 ? 0 : std::min(ta, tb);
  } else {
    t = cross(wx, wy, ex, ey) / denom;
    double u = cross(wx, wy, d.x, d.y) / denom;
    if (t < -kEps || u < -kEps || u > 1 + kEps) return;
    t = std::max(t, 0.0);
  }
  if (t > maxDistance || (found && t >= best.distance)) return;
  double nx = -ey / len, ny = ex / len;
  if (nx * d.x + ny * d.y > 0) nx = -nx, ny = -ny;
  best = {t, nx, ny};
  found = true;
}

}  // namespace

bool segments(Vec2 origin, Vec2 direction, double maxDistance, const std::vector<Vec2>& points, bool loop, Hit& hit) {
  bool found = false;
  size_t n = points.size();
  for (size_t i = 0; i + 1 < n; ++i) segment(origin, direction, maxDistance, points[i], points[i + 1], hit, found);
  if (loop && n > 2) segment(origin, direction, maxDistance, points[n - 1], points[0], hit, found);
  return found;
}

bool insidePolygon(Vec2 p, const std::vector<Vec2>& points) {
  size_t n = points.size();
  if (n < 3) return false;
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    double xi = points[i].x, yi = points[i].y, xj = points[j].x, yj = points[j].y;
    // On the outline counts as inside.
    double ex = xj - xi, ey = yj - yi, wx = p.x - xi, wy = p.y - yi;
    double along = ex * wx + ey * wy, len2 = ex * ex + ey * ey;
    if (std::fabs(cross(ex, ey, wx, wy)) <= kEps * std::max(1.0, std::sqrt(len2)) && along >= 0 && along <= len2)
      return true;
    if ((yi > p.y) != (yj > p.y) && p.x < (xj - xi) * (p.y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

bool circle(Vec2 origin, Vec2 direction, double maxDistance, Vec2 center, double radius, Hit& hit) {
  double fx = double(origin.x) - center.x, fy = double(origin.y) - center.y;
  double b = fx * direction.x + fy * direction.y;
  double c = fx * fx + fy * fy - radius * radius;
  double disc = b * b - c;
  if (disc < 0) return false;
  double t = -b - std::sqrt(disc);
  if (t < 0 || t > maxDistance) return false;
  double px = fx + direction.x * t, py = fy + direction.y * t;
  double len = std::sqrt(px * px + py * py);
  hit = {t, len > 0 ? px / len : -direction.x, len > 0 ? py / len : -direction.y};
  return true;
}

}  // namespace tw::hit2d::ray
