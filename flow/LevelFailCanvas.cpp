/*
 * Connects the game-over screen's buttons to the level run, the scene loader and the ad service. A
 * revive takes two steps: the button requests a video, and the RewardLife event later calls the
 * handler that revives the player. The handler is subscribed from the screen's start until it is
 * disabled.
 */
#include "flow/LevelFailCanvas.h"

#include "ads/AdsManager.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"

namespace tw {

TW_BIND(LevelFailCanvas) {
  b.method("OnMainMenu", &LevelFailCanvas::OnMainMenu);
  b.method("OnRestart", &LevelFailCanvas::OnRestart);
  b.method("LoadNextScn", &LevelFailCanvas::LoadNextScn);
  b.method("OnReviveVideo", &LevelFailCanvas::OnReviveVideo);
}

namespace {
// The level run, or null after saying which step went without it.
GameManager* levelRun(const LevelFailCanvas& screen, const char* step) {
  // Looked up at each use, so callers have to check for null; they then do nothing more.
  GameManager* run = GameManager::Instance();
  if (!run) log::error(screen.object().path() + " LevelFailCanvas." + step + ": no level run (GameManager) in this scene");
  return run;
}
}  // namespace

void LevelFailCanvas::onStart() {
  AdsManager::RewardLife.subscribe(rewardLife::of(*this, &LevelFailCanvas::ReviveForVideo));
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
  requestRewardedVideo(*this, RewardType::Life);
}

void LevelFailCanvas::ReviveForVideo() {
  // The log names the button's method, since that is the step the player took.
  if (GameManager* run = levelRun(*this, "OnReviveVideo")) run->PlayerRevive();
}

}  // namespace tw
