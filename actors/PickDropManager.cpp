#include "actors/PickDropManager.h"

#include <cmath>
#include <string>

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "progress/ProgressKeys.h"

namespace tw {

TW_BIND(PickDropManager) {
  b.field("ispick", &PickDropManager::ispick);
  b.field("isdrop", &PickDropManager::isdrop);
  b.field("otherObjTrigger", &PickDropManager::otherObjTrigger);
  b.field("parkingTrigger", &PickDropManager::parkingTrigger);
  b.field("rotaionMargin", &PickDropManager::rotaionMargin);
  b.field("dropEvnt", &PickDropManager::dropEvnt);
  b.field("levelEndDrop", &PickDropManager::levelEndDrop);
  b.method("PickDropComplete", &PickDropManager::PickDropComplete);
  b.method("PickCounter", &PickDropManager::PickCounter);
  b.method("DropCounter", &PickDropManager::DropCounter);
  b.method("OnLevelEnd", &PickDropManager::OnLevelEnd);
  b.method("LateCall", &PickDropManager::LateCall);
  b.method("ChangeCharacterStateDrop", &PickDropManager::ChangeCharacterStateDrop);
}

void PickDropManager::onFrame() {
  SceneObject* vehicle = need(otherObjTrigger, "otherObjTrigger");
  SceneObject* area = need(parkingTrigger, "parkingTrigger");
  if (!vehicle || !area) return;
  ColliderContainsPoint(*area, vehicle->position(), vehicle->eulerAngles(), true);
}

bool PickDropManager::headingWithin(float heading, float stopHeading, float margin) {
  float apart = std::fabs(headingDifference(stopHeading, heading));
  return apart < margin;
}

bool PickDropManager::ColliderContainsPoint(const SceneObject& area, Vec3 position, Vec3 rotation, bool enabled) {
  Vec3 local = area.inverseTransformPoint(position);
  float heading = std::fabs(area.transformDirection(rotation).y);
  if (!enabled || std::fabs(local.x) >= kSpotHalfWidth || std::fabs(local.z) >= kSpotHalfWidth) return false;
  if (!headingWithin(heading, object().localEulerAngles().y, rotaionMargin)) return true;

  log::info("At Parked Rotation");
  if (ispick) {
    setVehicleDrag(kParkedDrag);
    BusStopped.raise();
    ispick = false;
  }
  if (isdrop) {
    setVehicleDrag(kParkedDrag);
    log::info("At Drop Pos");
    Engine::get().callLater(*this, "ChangeCharacterStateDrop", kDropHookDelay);
    isdrop = false;
    if (levelEndDrop) levelWon();
  }
  return true;
}

Rigidbody* PickDropManager::vehicleBody() const {
  SceneObject* vehicle = otherObjTrigger.get();
  Rigidbody* body = vehicle ? vehicle->getComponent<Rigidbody>() : nullptr;
  // The key names the vehicle as well as this stop, so a different vehicle put in by LateCall is
  // reported afresh.
  if (vehicle && !body)
    Engine::get().reportOnce("stop-body:" + std::to_string(id().index) + ":" + vehicle->path(),
                             "Scene data: " + object().path() + " PickDropManager.otherObjTrigger " + vehicle->path() +
                                 " has no Rigidbody; the stop cannot brake it");
  return body;
}

void PickDropManager::setVehicleDrag(float drag) {
  if (Rigidbody* body = vehicleBody()) body->drag = drag;
}

void PickDropManager::PickDropComplete() {
  setVehicleDrag(kRollingDrag);
  MoveBus.raise();
}

void PickDropManager::PickCounter() {
  SettingsStore& store = Engine::get().store();
  // The goal is compared with the count before this pick is added: from a stored 0, the eleventh
  // call sets the flag and stores 11.
  int count = store.getInt(keys::TenPicksCounter);
  if (count >= kCounterGoal) store.setInt(keys::TenPicksAvaiable, 1);
  store.setInt(keys::TenPicksCounter, count + 1);
  log::info("1o Picks Counter: " + std::to_string(count + 1));
}

void PickDropManager::DropCounter() {
  SettingsStore& store = Engine::get().store();
  int count = store.getInt(keys::TenDropsCounter);
  // Unlike the pick counter, this one stops at the goal and is no longer written.
  if (count >= kCounterGoal) {
    store.setInt(keys::TenDropsAvaiable, 1);
    return;
  }
  store.setInt(keys::TenDropsCounter, count + 1);
  log::info("1o Drop Counter: " + std::to_string(count + 1));
}

// The level completes 10 s later; from the drop-off on it is won, so nothing in the wait can lose it.
void PickDropManager::levelWon() {
  Engine::get().callLater(*this, "OnLevelEnd", kLevelEndDelay);
  if (GameManager* run = GameManager::Instance()) run->OnLevelWon();
}

// A goal reached in the wait may have completed the level already; completing it again would pay twice.
void PickDropManager::OnLevelEnd() {
  GameManager* run = GameManager::Instance();
  if (run && !run->levelCompleted()) run->OnLevelComplete();
}

void PickDropManager::LateCall() {
  if (SceneObject* player = Engine::get().findByTag("Player")) otherObjTrigger = player;
}

void PickDropManager::ChangeCharacterStateDrop() { dropEvnt.invoke(); }

}  // namespace tw
