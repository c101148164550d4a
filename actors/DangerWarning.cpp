#include "actors/DangerWarning.h"

#include <algorithm>
#include <cmath>

#include "actors/FollowTargetAI.h"
#include "actors/enemyfollow.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/motion/Vehicle.h"
#include "platform/motion/VehicleService.h"

namespace tw {

using motion::Vehicle;
using motion::VehicleService;

TW_BIND(DangerWarning) {
  b.field("edge", &DangerWarning::edge);
  b.field("warnDistance", &DangerWarning::warnDistance);
  b.field("pulseRate", &DangerWarning::pulseRate);
}

namespace {
constexpr float kNone = 1e9f;
}  // namespace

float DangerWarning::nearestThreat() {
  Engine& e = Engine::get();
  float nearest = kNone;
  for (FollowTargetAI* hunter : e.findComponents<FollowTargetAI>())
    if (SceneObject* quarry = hunter->player.get(); quarry && hunter->enabled())
      nearest = std::min(nearest, distance(hunter->object().position(), quarry->position()));
  Vehicle* bus = VehicleService::get().activeVehicle();
  for (enemyfollow* hunter : e.findComponents<enemyfollow>())
    if (bus && hunter->enabled() && hunter->startBool && !hunter->isActive)
      nearest = std::min(nearest, distance(hunter->object().position(), bus->object().position()));
  return nearest;
}

void DangerWarning::onFrame() {
  Image* img = need(edge, "edge");
  if (!img) return;
  // Not while paused: the edge would lie over the pause panel.
  bool running = Engine::get().clock().timeScale() > 0;
  bool on = running && GameManager::levelInPlay() && nearestThreat() <= warnDistance;
  if (img->enabled() != on) img->SetEnabled(on);
  if (!on) return;
  double t = Engine::get().clock().realTime();
  img->color.a = pulseRate > 0 ? float(0.45 + 0.3 * std::sin(t * pulseRate * 2 * 3.14159265358979)) : 1.0f;
}

}  // namespace tw
