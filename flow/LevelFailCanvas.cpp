#include "flow/LevelFailCanvas.h"

#include "ads/AdsManager.h"
#include "flow/GameManager.h"
#include "flow/MissionManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/Canvas.h"

namespace tw {

TW_BIND(LevelFailCanvas) {
  b.field("reviveButton", &LevelFailCanvas::reviveButton);
  b.field("timeUpNote", &LevelFailCanvas::timeUpNote);
  b.method("OnMainMenu", &LevelFailCanvas::OnMainMenu);
  b.method("OnRestart", &LevelFailCanvas::OnRestart);
  b.method("LoadNextScn", &LevelFailCanvas::LoadNextScn);
  b.method("OnReviveVideo", &LevelFailCanvas::OnReviveVideo);
}

namespace {
// The level run, or null after saying which step went without it.
GameManager* levelRun(const LevelFailCanvas& screen, const char* step) {
  GameManager* run = GameManager::Instance();
  if (!run) log::error(screen.object().path() + " LevelFailCanvas." + step + ": no level run (GameManager) in this scene");
  return run;
}

}  // namespace

bool LevelFailCanvas::timeRanOut() {
  if (!mission_.get()) mission_ = Engine::get().findComponent<MissionManager>();
  const MissionManager* mission = mission_.get();
  return mission && mission->timeUp();
}

bool LevelFailCanvas::refusedForTime(const char* step) {
  if (!timeRanOut()) return false;
  log::info(object().path() + " LevelFailCanvas." + step +
            ": the time budget ran out, and a revive would give no time back; no revive");
  return true;
}

void LevelFailCanvas::onStart() {
  AdsManager::RewardLife.subscribe(rewardLife::of(*this, &LevelFailCanvas::ReviveForVideo));
}

void LevelFailCanvas::onAfterFrame() {
  SceneObject* button = reviveButton.get();
  SceneObject* note = timeUpNote.get();
  const Canvas* canvas = object().getComponent<Canvas>();
  if ((!button && !note) || (canvas && !canvas->enabled())) return;
  const bool offered = !timeRanOut();
  if (button && button->activeSelf() != offered) button->SetActive(offered);
  if (note && note->activeSelf() == offered) note->SetActive(!offered);
}

void LevelFailCanvas::onDisabled() {
  // Names the same object and method as the subscription, and ends it before a reward can reach a
  // disabled screen.
  AdsManager::RewardLife.unsubscribe(rewardLife::of(*this, &LevelFailCanvas::ReviveForVideo));
}

void LevelFailCanvas::OnMainMenu() {
  if (GameManager* run = levelRun(*this, "OnMainMenu")) run->OnMainMenu();
}

void LevelFailCanvas::OnRestart() {
  if (GameManager* run = levelRun(*this, "OnRestart")) run->OnRestartGame();
}

void LevelFailCanvas::LoadNextScn(std::string scene) { Engine::get().scenes().load(scene); }

void LevelFailCanvas::OnReviveVideo() {
  if (!refusedForTime("OnReviveVideo")) requestRewardedVideo(*this, RewardType::Life);
}

void LevelFailCanvas::ReviveForVideo() {
  if (refusedForTime("ReviveForVideo")) return;
  if (GameManager* run = levelRun(*this, "OnReviveVideo")) run->PlayerRevive();
}

}  // namespace tw
