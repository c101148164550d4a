#include "actors/BetterWaypointFollower.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace tw {

using motion::WaypointCircuit;

TW_BIND(BetterWaypointFollower) {
  b.field("circuit", &BetterWaypointFollower::circuit);
  b.field("routeSpeed", &BetterWaypointFollower::routeSpeed);
  b.field("lookAheadDistance", &BetterWaypointFollower::lookAheadDistance);
  b.field("varyingSpeed", &BetterWaypointFollower::varyingSpeed);
  b.field("initialSpeed", &BetterWaypointFollower::initialSpeed);
  b.field("rateOfChange", &BetterWaypointFollower::rateOfChange);
  b.field("waypointSpeedFactors", &BetterWaypointFollower::waypointSpeedFactors);
  b.field("invokeMethods", &BetterWaypointFollower::invokeMethods);
  b.field("invokeWaypointEnabled", &BetterWaypointFollower::invokeWaypointEnabled);
  b.field("invokeNames", &BetterWaypointFollower::invokeNames);
  b.field("invokeDelay", &BetterWaypointFollower::invokeDelay);
  b.field("invokeObject", &BetterWaypointFollower::invokeObject);
  b.state("distances", &BetterWaypointFollower::distances);
  b.state("progressDistance", &BetterWaypointFollower::progressDistance);
  b.state("currentSpeed", &BetterWaypointFollower::currentSpeed);
  b.state("lastWaypoint", &BetterWaypointFollower::lastWaypoint);
  b.method("ResetWaypointCircuit", &BetterWaypointFollower::ResetWaypointCircuit);
  b.method("InitializeSpeeds", &BetterWaypointFollower::InitializeSpeeds);
  b.method("InitializeInvoke", &BetterWaypointFollower::InitializeInvoke);
}

void BetterWaypointFollower::onStart() {
  WaypointCircuit* route = need(circuit, "circuit");
  distances.clear();
  if (!route) return;
  const size_t n = route->waypointCount();
  if (n == 0) {
    Engine::get().reportOnce("follower-empty:" + object().path(),
                             "Scene data: " + object().path() + " BetterWaypointFollower.circuit has no waypoints; it stands");
    return;
  }
  distances.assign(1, 0.0f);
  // n waypoints give n + 1 entries, because k % n brings the last leg back to waypoint 0. Legs of
  // 30, 40 and 50 give 0, 30, 70, 120, where 120 is the whole lap.
  for (size_t k = 1; k <= n; ++k)
    distances.push_back(distances.back() + distance(route->waypointPosition(k - 1), route->waypointPosition(k % n)));
  ResetWaypointCircuit();
}

// Does nothing until the distance table is filled, which is why onStart calls it last.
void BetterWaypointFollower::ResetWaypointCircuit() {
  WaypointCircuit* route = circuit.get();
  if (!route || routeWaypoints() == 0) return;
  progressDistance = 0;
  object().setPosition(route->waypointPosition(0));
  object().lookAt(route->routePosition(lookAheadDistance + kResetLookExtra));
  currentSpeed = varyingSpeed ? initialSpeed : routeSpeed;
}

void BetterWaypointFollower::InitializeSpeeds() {
  WaypointCircuit* route = need(circuit, "circuit");
  if (!route) return;
  const size_t n = route->waypointCount();
  // A list of the right length is kept, and initialSpeed with it; otherwise all factors are
  // replaced, not just the missing ones added.
  if (waypointSpeedFactors.size() == n) return;
  waypointSpeedFactors.assign(n, 1.0f);
  initialSpeed = routeSpeed;
}

void BetterWaypointFollower::InitializeInvoke() {
  WaypointCircuit* route = need(circuit, "circuit");
  if (!route) return;
  const size_t n = route->waypointCount();
  // The length of invokeObject alone decides for all four lists, so callWaypoint still checks each
  // length itself.
  if (invokeObject.size() == n) return;
  invokeWaypointEnabled.assign(n, false);
  invokeNames.assign(n, std::string());
  invokeDelay.assign(n, 0.0f);
  invokeObject.assign(n, ObjectRef());
  initialSpeed = routeSpeed;
}

// A segment without a factor runs at the full route speed's target, as a factor of 1.
float BetterWaypointFollower::segmentSpeedFactor() const {
  // A negative index would become a huge one here and fail the range test, giving the factor 1.
  size_t i = size_t(lastWaypoint);
  return i < waypointSpeedFactors.size() ? waypointSpeedFactors[i] : 1.0f;
}

void BetterWaypointFollower::updateSpeed(float dt) {
  if (!varyingSpeed) {
    currentSpeed = routeSpeed;
    return;
  }
  // With routeSpeed 50, a factor of 1 aims at 49.01 and 0.5 at about 6.08. A factor of 0 aims at
  // 0.01, which still creeps forward.
  float target = std::pow(routeSpeed, segmentSpeedFactor()) - 0.99f;
  float rate = std::pow(routeSpeed, rateOfChange);
  // At a rate of 50 the speed snaps to the target once within 1 wu/s. A 1/60 s frame changes it by
  // about 0.83, less than that band, so it settles instead of swinging about the target.
  if (std::fabs(currentSpeed - target) > rate / 50) currentSpeed += (target < currentSpeed ? -rate : rate) * dt;
  else currentSpeed = target;
}

void BetterWaypointFollower::callWaypoint(size_t i) {
  if (i >= invokeWaypointEnabled.size() || !invokeWaypointEnabled[i]) return;
  if (i >= invokeNames.size() || i >= invokeDelay.size() || i >= invokeObject.size()) return;
  SceneObject* target = invokeObject[i].get();
  if (!target) return;
  const std::string& name = invokeNames[i];
  // The first behaviour with an argument-free operation of this name gets the call, and the search
  // stops there.
  for (Component* c : target->getComponents<Component>()) {
    const MethodInfo* m = c->isBehaviour() ? c->classInfo().method(name) : nullptr;
    if (m && m->arg == ArgKind::None) {
      Engine::get().callLater(*c, name, invokeDelay[i]);
      return;
    }
  }
  // The key holds the waypoint index, so a follower going round and round reports a bad entry
  // once, not on every lap.
  Engine::get().reportOnce("follower-call:" + object().path() + ":" + std::to_string(i),
                           "Scene data: " + object().path() + " BetterWaypointFollower.invokeObject[" + std::to_string(i) +
                               "] " + target->path() + " has no behaviour with an operation " + name + "(); the call is skipped");
}

void BetterWaypointFollower::onFrame() {
  WaypointCircuit* route = circuit.get();
  const size_t n = routeWaypoints();
  if (!route || n == 0) return;
  const float dt = float(Engine::get().clock().deltaTime());

  const float loop = distances[n];
  if (progressDistance > loop) progressDistance -= loop;
  // lastWaypoint starts at 0, so setting off on segment 0 makes no call; waypoint 0 is called when
  // progress comes round to it. Progress exactly equal to the loop matches no segment and leaves
  // lastWaypoint as it was.
  for (size_t i = 0; i < n; ++i) {
    if (progressDistance < distances[i + 1]) {
      if (int(i) != lastWaypoint && invokeMethods) callWaypoint(i);
      lastWaypoint = int(i);
      break;
    }
  }
  updateSpeed(dt);

  // With no advance the aim point could never get away: the frame stands (a frozen world, a speed of 0).
  const float advance = dt * currentSpeed * kAimStepFactor;
  // Written as a negation so that a NaN speed stops here too.
  if (!(advance > 0)) return;
  Vec3 aim;
  int passes = 0;
  float advanced = 0;
  // At speed 50 and a 0.02 s frame the object travels 1 unit and each pass adds 0.8 to the
  // progress. The passes add up across frames, so once the lead is built a pass or two usually
  // restores it.
  do {
    progressDistance += advance;
    advanced += advance;
    aim = route->routePosition(progressDistance) - object().position();
  } while (aim.length() < kMinAimDistance && ++passes < kMaxAimPasses && advanced < loop);

  // An aim point on top of the object has no direction to normalise, so the move is skipped.
  if (aim.length() > 1e-6f) object().translate(aim.normalized() * (currentSpeed * dt));
  object().lookAt(route->routePosition(lookAheadDistance + progressDistance));
}

}  // namespace tw
