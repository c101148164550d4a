#include "actors/NextStopMarker.h"

#include <cmath>

#include "actors/PickDropManager.h"
#include "platform/core/Engine.h"
#include "platform/motion/Vehicle.h"
#include "platform/motion/VehicleService.h"

namespace tw {

using motion::Vehicle;
using motion::VehicleService;

TW_BIND(NextStopMarker) {
  b.field("levels", &NextStopMarker::levels);
  b.field("arrow", &NextStopMarker::arrow);
  b.field("height", &NextStopMarker::height);
  b.field("vehicleHeight", &NextStopMarker::vehicleHeight);
}

namespace {
SceneObject* guided() {
  if (Vehicle* v = VehicleService::get().drivenVehicle()) return &v->object();
  return Engine::get().findByTag(VehicleService::kPlayerTag);
}
}  // namespace

SceneObject* NextStopMarker::target() const {
  SceneObject* root = levels.get();
  SceneObject* who = guided();
  if (!root || !who) return nullptr;
  for (size_t i = 0; i < root->childCount(); ++i) {
    SceneObject* variant = root->child(i);
    // The first active variant settles the answer, even if that is null; later ones are not looked
    // at.
    if (!variant || !variant->activeInHierarchy()) continue;
    SceneObject* nearest = nullptr;
    float best = 1e30f;
    for (SceneObject* o : variant->children()) {
      auto* stop = o->getComponent<PickDropManager>();
      if (!stop || !o->activeInHierarchy() || !(stop->ispick || stop->isdrop)) continue;
      float d = distance(o->position(), who->position());
      if (d < best) best = d, nearest = o;
    }
    if (nearest) return nearest;
    SceneObject* goal = variant->find("Goal");
    return goal && goal->activeInHierarchy() ? goal : nullptr;
  }
  return nullptr;
}

void NextStopMarker::onAfterFrame() {
  SceneObject* shown = arrow.get();
  if (!shown) return;
  SceneObject* to = target();
  SceneObject* who = guided();
  bool show = to && who;
  if (shown->activeSelf() != show) shown->SetActive(show);
  if (!show) return;
  bool driving = VehicleService::get().drivenVehicle() != nullptr;
  object().setPosition(who->position() + Vec3{0, driving ? vehicleHeight : height, 0});
  Vec3 d = to->position() - who->position();
  d.y = 0;
  if (d.length() > 1e-3f) object().setRotation(Quat::lookRotation(d.normalized()));
}

}  // namespace tw
