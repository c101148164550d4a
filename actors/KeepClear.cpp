#include "actors/KeepClear.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/motion/Vehicle.h"
#include "platform/motion/VehicleService.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"

namespace tw {

using motion::Vehicle;
using motion::VehicleService;

TW_BIND(KeepClear) {
  b.field("margin", &KeepClear::margin);
}

float KeepClear::gapTo(const SceneObject& vehicle, Vec3 at, float radius) {
  const auto* box = vehicle.getComponent<BoxCollider>();
  Vec3 local = vehicle.inverseTransformPoint(at);
  Vec3 centre = box ? box->center : Vec3{};
  Vec3 half = box ? box->size * 0.5f : Vec3{};
  float dx = std::max(std::fabs(local.x - centre.x) - half.x, 0.0f);
  float dz = std::max(std::fabs(local.z - centre.z) - half.z, 0.0f);
  return std::max(std::hypot(dx, dz) - radius, 0.0f);
}

void KeepClear::onFrame() {
  auto* agent = object().getComponent<NavMeshAgent>();
  Vehicle* vehicle = VehicleService::get().activeVehicle();
  if (!agent) return;
  bool close = vehicle && gapTo(vehicle->object(), object().position(), agent->radius) < margin;
  if (agent->isStopped() != close) agent->setIsStopped(close);
}

}  // namespace tw
