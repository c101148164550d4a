#include "platform/motion/WaypointCircuit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace tw::motion {
namespace {

Vec3 catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

Vec3 catmullRomTangent(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  return ((p2 - p0) + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * (2 * t) + (p1 * 3 - p0 - p2 * 3 + p3) * (3 * t * t)) * 0.5f;
}

}  // namespace

TW_BIND(WaypointCircuit) {
  b.field("smoothRoute", &WaypointCircuit::smoothRoute);
  b.property("waypoints", &WaypointCircuit::waypoints, &WaypointCircuit::setWaypoints);
  b.method("Refresh", &WaypointCircuit::Refresh);
}

void WaypointCircuit::setWaypoints(std::vector<ObjectRef> list) {
  waypoints_ = std::move(list);
  Refresh();
}

void WaypointCircuit::Refresh() { cachedFrame_ = UINT64_MAX; }

void WaypointCircuit::cache() const {
  const uint64_t frame = Engine::get().clock().frameCount();
  if (cachedFrame_ == frame) return;
  cachedFrame_ = frame;
  points_.clear();
  for (const ObjectRef& w : waypoints_)
    if (SceneObject* o = w.get()) points_.push_back(o->position());
  distances_.assign(1, 0.0f);
  const size_t n = points_.size();
  for (size_t i = 0; i < n; ++i) distances_.push_back(distances_.back() + distance(points_[i], points_[(i + 1) % n]));
}

size_t WaypointCircuit::waypointCount() const {
  cache();
  return points_.size();
}

Vec3 WaypointCircuit::waypointPosition(size_t i) const {
  cache();
  return i < points_.size() ? points_[i] : Vec3{};
}

float WaypointCircuit::waypointDistance(size_t i) const {
  cache();
  return distances_[std::min(i, distances_.size() - 1)];
}

float WaypointCircuit::length() const {
  cache();
  return distances_.back();
}

float WaypointCircuit::wrap(float d) const {
  const float loop = length();
  if (!(loop > 0) || !std::isfinite(d)) return 0;
  float m = std::fmod(d, loop);
  return m < 0 ? m + loop : m;
}

RoutePoint WaypointCircuit::routePoint(float d) const {
  cache();
  const size_t n = points_.size();
  if (n == 0) return {object().position(), object().forward()};
  if (n == 1 || !(length() > 0)) return {points_[0], object().forward()};
  d = wrap(d);
  // The segment holding d: from waypoint i to waypoint i + 1 (the last runs back to the first).
  size_t i = size_t(std::upper_bound(distances_.begin(), distances_.end(), d) - distances_.begin()) - 1;
  i = std::min(i, n - 1);
  const float span = distances_[i + 1] - distances_[i];
  const float t = span > 0 ? (d - distances_[i]) / span : 0;
  Vec3 p0 = points_[(i + n - 1) % n], p1 = points_[i], p2 = points_[(i + 1) % n], p3 = points_[(i + 2) % n];
  RoutePoint out;
  Vec3 heading;
  if (smoothRoute) {
    out.position = catmullRom(p0, p1, p2, p3, t);
    heading = catmullRomTangent(p0, p1, p2, p3, t);
  } else {
    out.position = p1 + (p2 - p1) * t;
    heading = p2 - p1;
  }
  out.direction = heading.length() > 1e-6f ? heading.normalized() : (p2 - p1).normalized();
  return out;
}

}  // namespace tw::motion
