#include "platform/motion/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/motion/Vehicle.h"
#include "platform/motion/VehicleService.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace tw::motion {

TW_BIND(FollowCamera) {
  b.field("target", &FollowCamera::target);
  b.field("distance", &FollowCamera::distance);
  b.field("height", &FollowCamera::height);
  b.field("lookHeight", &FollowCamera::lookHeight);
  b.field("followRate", &FollowCamera::followRate);
  b.field("clearance", &FollowCamera::clearance);
  b.field("turnRate", &FollowCamera::turnRate);
  b.field("maxPitch", &FollowCamera::maxPitch);
  b.field("vehicleDistance", &FollowCamera::vehicleDistance);
  b.field("vehicleHeight", &FollowCamera::vehicleHeight);
  b.field("riseOver", &FollowCamera::riseOver);
  b.state("bearing", &FollowCamera::bearing_);
}

namespace {
// The heading of `o`'s flattened forward, degrees about y; `fallback` when it points straight up or down.
float forwardHeading(const SceneObject& o, float fallback) {
  Vec3 f = o.forward();
  if (std::fabs(f.x) < 1e-4f && std::fabs(f.z) < 1e-4f) return fallback;
  return headingOf(f);
}
Vec3 along(float bearingDegrees) {
  float r = bearingDegrees * kDegToRad;
  return {std::sin(r), 0, std::cos(r)};
}
float blendFor(float rate, double dt) { return rate <= 0 ? 1.0f : float(1.0 - std::exp(-rate * dt)); }
}  // namespace

SceneObject* FollowCamera::currentTarget() const {
  if (SceneObject* t = target.get()) return t;
  if (Vehicle* v = VehicleService::get().drivenVehicle()) return &v->object();
  return Engine::get().findByTag(VehicleService::kPlayerTag);
}

void FollowCamera::onStart() {
  if (SceneObject* t = currentTarget()) {
    bearing_ = forwardHeading(*t, 0);
    lastTargetPosition_ = t->position();
    moveTowards(*t, 1, 0);
    keepInView(*t);
  }
}

void FollowCamera::onAfterFrame() {
  SceneObject* t = currentTarget();
  if (!t) return;
  // Frame-rate independent smoothing on real time, so a paused world still settles the view.
  double dt = Engine::get().clock().realDeltaTime();
  object().setPosition(object().position() - Vec3{0, raised_, 0});  // follow from where it would be unraised
  raised_ = 0;
  moveTowards(*t, blendFor(followRate, dt), blendFor(turnRate, dt));
  keepInView(*t);
}

bool FollowCamera::followsVehicle(const SceneObject& t) const {
  Vehicle* v = VehicleService::get().drivenVehicle();
  return v && &v->object() == &t;
}

void FollowCamera::moveTowards(SceneObject& t, float blend, float turnBlend) {
  bool driven = followsVehicle(t);
  if (driven) {
    bearing_ = forwardHeading(t, bearing_);
  } else {
    // On foot the path counts, not the facing: a rider turning round to walk back must not swing the view.
    Vec3 moved = t.position() - lastTargetPosition_;
    moved.y = 0;
    float off = headingDifference(bearing_, headingOf(moved));
    if (moved.length() > 1e-3f && std::fabs(off) < kSwingCone) bearing_ = std::remainder(bearing_ + off * turnBlend, 360.0f);
  }
  lastTargetPosition_ = t.position();
  float back = driven && vehicleDistance > 0 ? vehicleDistance : distance;
  float up = driven && vehicleHeight > 0 ? vehicleHeight : height;
  Vec3 wanted = t.position() - along(bearing_) * back + Vec3{0, up, 0};
  Vec3 now = object().position();
  object().setPosition(now + (wanted - now) * blend);
  // Behind a vehicle the view turns to it; on foot it looks along its bearing, so the camera-relative input
  // means the same straight lines while the camera catches up with a rider walking sideways.
  look(t.position() + Vec3{0, lookHeight, 0}, !driven);
}

void FollowCamera::look(Vec3 at, bool alongBearing) {
  Vec3 from = object().position();
  Vec3 d = at - from;
  Vec3 ahead = along(bearing_);
  Vec3 flat{d.x, 0, d.z};
  float across = flat.length();
  if (alongBearing) {
    across = std::max(0.0f, flat.x * ahead.x + flat.z * ahead.z);
    flat = ahead;
  } else {
    flat = across > 1e-4f ? flat * (1 / across) : ahead;
  }
  float limit = std::clamp(maxPitch, 0.0f, 89.0f) * kDegToRad;
  float pitch = std::clamp(std::atan2(-d.y, across), -limit, limit);  // positive looks down
  object().lookAt(from + flat * std::cos(pitch) - Vec3{0, std::sin(pitch), 0});
}

// What stands between the target at `at` and the point `to`, or null.
bool FollowCamera::blocked(const SceneObject& t, Vec3 at, Vec3 to, RaycastHit& hit) const {
  Vec3 away = to - at;
  float length = away.length();
  if (length < 1e-3f) return false;
  QueryFilter filter;
  filter.ignore = &t;
  return PhysicsWorld::get().sphereCast(at, clearance, away * (1 / length), length, hit, filter);
}

void FollowCamera::keepInView(SceneObject& t) {
  Vec3 at = t.position() + Vec3{0, lookHeight, 0};
  RaycastHit hit;
  if (!blocked(t, at, object().position(), hit)) return;
  // A body that moves (a creature by the rider) is looked over rather than crowded against.
  Vec3 over = object().position() + Vec3{0, riseOver, 0};
  RaycastHit overHit;
  if (riseOver > 0 && hit.object && hit.object->getComponent<Rigidbody>() && !blocked(t, at, over, overHit)) {
    object().setPosition(over);
    raised_ = riseOver;
  } else {
    Vec3 dir = (object().position() - at).normalized();
    object().setPosition(at + dir * std::max(hit.distance, 0.5f));
  }
  look(at, !followsVehicle(t));
}

}  // namespace tw::motion
