#include "flow/MissionManager.h"

#include "actors/PlayerControls.h"
#include "flow/GameManager.h"
#include "flow/PlayerBank.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RefActions.h"
#include "platform/core/SettingsStore.h"
#include "platform/motion/VehicleService.h"
#include "progress/ProgressKeys.h"

namespace tw {

using motion::VehicleService;

TW_BIND(MissionManager) {
  b.field("spawnLocation", &MissionManager::spawnLocation);
  b.field("crashAnimation", &MissionManager::crashAnimation);
  b.field("player", &MissionManager::player);
  b.field("crashedHeli", &MissionManager::crashedHeli);
  b.field("firstAidBox", &MissionManager::firstAidBox);
  b.field("timeBudget", &MissionManager::timeBudget);
  b.field("onTimeUp", &MissionManager::onTimeUp);
  b.state("timeUp", &MissionManager::timeUp_);
  b.state("selectedVehIndex", &MissionManager::selectedVehIndex);
  b.method("OnLevel_1_CrahAnim", &MissionManager::OnLevel_1_CrahAnim);
  b.method("OnLevel_1_GamePlay", &MissionManager::OnLevel_1_GamePlay);
}

// Angles go from local to local: a spawn point at local yaw 90 under a parent turned 45 gives the
// copy a local yaw of 90, not 135.
void placeAtSpawn(SceneObject& copy, const SceneObject& spawn) {
  copy.setPosition(spawn.position());
  copy.setLocalEulerAngles(spawn.localEulerAngles());
}

void MissionManager::OnLevel_1_CrahAnim() {
  setActive(crashAnimation, true);
  setActive(player, false);
  setActive(crashedHeli, false);
  setActive(firstAidBox, false);
}

void MissionManager::OnLevel_1_GamePlay() {
  setActive(crashAnimation, false);
  setActive(player, true);
  setActive(crashedHeli, true);
  setActive(firstAidBox, true);
}

void MissionManager::onStart() {
  selectedVehIndex = Engine::get().store().getInt(keys::SelectedPlayerCarIndex);
  spawnRider();
}

void MissionManager::spawnRider() {
  const std::string where = object().path() + " MissionManager";
  PlayerBank* bank = PlayerBank::Instance();
  if (!bank) return log::error(where + ": the rider bank \"PlayerBank\" is missing; no rider is spawned");
  if (bank->players.empty()) return log::error(where + ": the rider bank \"PlayerBank\" lists no riders; no rider is spawned");
  size_t index = size_t(selectedVehIndex);
  // With 3 riders, index 2 is the last one accepted; 3 and -1 are both logged and become 0, so a
  // bad stored value still gives a playable rider.
  if (selectedVehIndex < 0 || index >= bank->players.size()) {
    log::error(where + ": \"" + std::string(keys::SelectedPlayerCarIndex) + "\" is " + std::to_string(selectedVehIndex) +
               ", outside the rider bank (" + std::to_string(bank->players.size()) + " riders); rider 0 is spawned instead");
    index = 0;
  }
  SceneObject* spawn = need(spawnLocation, "spawnLocation");
  if (!spawn) return;
  const ObjectTemplate& rider = bank->players[index].playerObject;
  if (!rider) return log::error(where + ": rider " + std::to_string(index) + " of \"PlayerBank\" names no template; no rider is spawned");
  SceneObject* copy = rider.instantiate(spawn->position(), Quat::euler(spawn->localEulerAngles()));
  if (!copy) return;  // the template's fault is logged by the loader
  placeAtSpawn(*copy, *spawn);
  player = copy;
  // Set after the copy is made, so the budget replaces the template's own times. Both fields get
  // it: a budget of 90 starts the rider with timeLeft at 90.
  if (auto* vitals = copy->getComponent<PlayerControls>(); vitals && timeBudget > 0)
    vitals->totalTime = vitals->timeLeft = timeBudget;
}

void MissionManager::onFrame() {
  SceneObject* rider = player.get();
  auto* vitals = rider ? rider->getComponent<PlayerControls>() : nullptr;
  if (!vitals) return;
  GameManager* run = GameManager::Instance();
  const bool won = run && run->levelWon();
  if (!won) countWhileDriving(*rider, *vitals);
  if (vitals->expired() && !timeUp_ && !won && !onTimeUp.empty()) {
    timeUp_ = true;
    onTimeUp.invoke();
  }
}

// A rider in a vehicle is switched off and counts nothing itself; its clock goes on here.
void MissionManager::countWhileDriving(SceneObject& rider, PlayerControls& vitals) {
  if (rider.activeInHierarchy() || VehicleService::get().driver() != &rider) return;
  if (vitals.CountDown(float(Engine::get().clock().deltaTime()))) startSequence(vitals.OnGameOver(0));
}

}  // namespace tw
