#include "platform/services/FollowCamera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/services/Vehicle.h"
#include "platform/services/VehicleService.h"

namespace tw {

TW_BIND(FollowCamera) {
  b.field("target", &FollowCamera::target);
  b.field("distance", &FollowCamera::distance);
  b.field("height", &FollowCamera::height);
  b.field("lookHeight", &FollowCamera::lookHeight);
  b.field("followRate", &FollowCamera::followRate);
  b.field("vehicleDistance", &FollowCamera::vehicleDistance);
  b.field("vehicleHeight", &FollowCamera::vehicleHeight);
}

SceneObject* FollowCamera::currentTarget() const {
  if (SceneObject* t = target.get()) return t;
  if (Vehicle* v = VehicleService::get().activeVehicle()) return &v->object();
  return Engine::get().findByTag(VehicleService::kPlayerTag);
}

void FollowCamera::onStart() {
  if (SceneObject* t = currentTarget()) moveTowards(*t, 1);
}

void FollowCamera::onAfterFrame() {
  SceneObject* t = currentTarget();
  if (!t) return;
  // Frame-rate independent smoothing on real time, so a paused world still settles the view.
  double dt = Engine::get().clock().realDeltaTime();
  float blend = followRate <= 0 ? 1.0f : float(1.0 - std::exp(-followRate * dt));
  moveTowards(*t, blend);
}

bool FollowCamera::followsVehicle(const SceneObject& t) const {
  Vehicle* v = VehicleService::get().activeVehicle();
  return v && &v->object() == &t;
}

void FollowCamera::moveTowards(SceneObject& t, float blend) {
  Vec3 forward = t.forward();
  forward.y = 0;
  forward = forward.length() > 1e-4f ? forward.normalized() : Vec3::forward();
  bool vehicle = followsVehicle(t);
  float back = vehicle && vehicleDistance > 0 ? vehicleDistance : distance;
  float up = vehicle && vehicleHeight > 0 ? vehicleHeight : height;
  Vec3 wanted = t.position() - forward * back + Vec3{0, up, 0};
  Vec3 now = object().position();
  object().setPosition(now + (wanted - now) * blend);
  object().lookAt(t.position() + Vec3{0, lookHeight, 0});
}

}  // namespace tw
