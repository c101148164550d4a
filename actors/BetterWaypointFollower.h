// BetterWaypointFollower: moves its object round a closed WaypointCircuit at a set speed (traffic, flying
// creatures). Every frame it advances its progress along the route, heads for a route point at least 10 units
// ahead and looks lookAheadDistance further on. Per waypoint, designers can make the speed rise or fall on the
// segment that starts there, and have an operation of a behaviour called by name some seconds after passing it.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/motion/WaypointCircuit.h"

namespace tw {

class BetterWaypointFollower : public Behaviour {
  TW_CLASS(BetterWaypointFollower, Behaviour)
 public:
  Ref<motion::WaypointCircuit> circuit;          // = none; the route (scene data: the object carrying it)
  float routeSpeed = 50;                 // = 50; base speed [Units: wu/s]
  float lookAheadDistance = 100;         // = 100; how far past the progress point it looks [Units: wu]
  bool varyingSpeed = false;             // = false; the per-waypoint speed factors apply
  float initialSpeed = 0;                // = 0; speed after a reset while varyingSpeed is set [Units: wu/s]
  float rateOfChange = 1;                // = 1; the speed changes by routeSpeed^rateOfChange per second
  std::vector<float> waypointSpeedFactors;  // = empty; per waypoint: target speed routeSpeed^factor - 0.99
  bool invokeMethods = false;            // = false; master switch of the waypoint calls
  std::vector<bool> invokeWaypointEnabled;  // = empty; per waypoint: passing it makes a call
  std::vector<std::string> invokeNames;  // = empty; per waypoint: the operation to call
  std::vector<float> invokeDelay;        // = empty; per waypoint: seconds of game time before the call
  std::vector<ObjectRef> invokeObject;   // = empty; per waypoint: the object whose behaviour is called

  // Back to waypoint 0, facing along the route, at the starting speed.
  void ResetWaypointCircuit();
  // Set-up aids: lists of one entry per waypoint (factors 1; calls off), when their lengths are wrong.
  void InitializeSpeeds();
  void InitializeInvoke();

  void onStart() override;
  void onFrame() override;

  static constexpr float kMinAimDistance = 10;    // wu; the point it heads for is at least this far
  static constexpr float kAimStepFactor = 0.8f;   // share of the frame's travel the aim point moves per pass
  static constexpr float kResetLookExtra = 6.576f;
  static constexpr int kMaxAimPasses = 1 << 20;   // a route lying wholly within kMinAimDistance ends the search

 private:
  size_t routeWaypoints() const { return distances.empty() ? 0 : distances.size() - 1; }
  float segmentSpeedFactor() const;
  void updateSpeed(float dt);
  void callWaypoint(size_t i);

  std::vector<float> distances;  // straight-segment distance of each waypoint from the first, then the loop
  float progressDistance = 0;
  float currentSpeed = 0;
  int lastWaypoint = 0;          // the segment the progress point is on
};

}  // namespace tw
