// WaypointCircuit: a closed route through an ordered list of waypoint objects (the last leads back to the
// first). Distances along it are measured on the straight segments between waypoints, from the first one;
// any distance is taken modulo the loop's length. With `smoothRoute` the route bends through the waypoints
// on a Catmull-Rom curve instead of turning at them; distances keep the straight-segment measure, so the
// point at the distance of waypoint i is waypoint i either way.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectRef.h"

namespace tw::motion {

struct RoutePoint {
  Vec3 position;   // world, wu
  Vec3 direction;  // unit heading along the route there
};

class WaypointCircuit : public Component {
  TW_CLASS(WaypointCircuit, Component)
 public:
  bool smoothRoute = true;  // = true; Catmull-Rom through the waypoints, false: straight segments

  // The waypoints in route order. Missing ones (never set, or destroyed) are left out of the route.
  const std::vector<ObjectRef>& waypoints() const { return waypoints_; }
  void setWaypoints(std::vector<ObjectRef> list);

  // Waypoints in the route; their positions are read at most once a frame.
  size_t waypointCount() const;
  Vec3 waypointPosition(size_t i) const;
  // Straight-segment distance from the first waypoint to waypoint i (i = count gives the length).
  float waypointDistance(size_t i) const;
  float length() const;  // of the closed loop, wu; 0 with fewer than two waypoints

  RoutePoint routePoint(float distance) const;
  Vec3 routePosition(float distance) const { return routePoint(distance).position; }
  // Forgets the positions read this frame (after moving waypoints, say).
  void Refresh();

 private:
  void cache() const;
  float wrap(float distance) const;

  std::vector<ObjectRef> waypoints_;
  // Read from the waypoints once a frame; `distances_` has one more entry than `points_`.
  mutable std::vector<Vec3> points_;
  mutable std::vector<float> distances_;
  mutable uint64_t cachedFrame_ = UINT64_MAX;
};

}  // namespace tw::motion
