#include "flow/GameManager.h"

#include "ads/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/Text.h"
#include "progress/Money.h"
#include "progress/ProgressKeys.h"

namespace tw {

TW_BIND(GameManager) {
  b.field("onStartEvnt", &GameManager::onStartEvnt);
  b.field("gameplayCanvas", &GameManager::gameplayCanvas);
  b.field("gameComplete", &GameManager::gameComplete);
  b.field("gameOverCanvas", &GameManager::gameOverCanvas);
  b.field("player", &GameManager::player);
  b.field("missionStat", &GameManager::missionStat);
  b.field("useSplash", &GameManager::useSplash);
  b.state("paused", &GameManager::paused_);
  b.state("currentLevel", &GameManager::currentLevel_);
  b.method("OnPausedScrn", &GameManager::OnPausedScrn);
  b.method("OnLevelFail", &GameManager::OnLevelFail);
  b.method("OnGameOver", &GameManager::OnGameOver);  // builds the sequence only; it runs when started
  b.method("PlayerRevive", &GameManager::PlayerRevive);
  b.method("OnLevelComplete", &GameManager::OnLevelComplete);
  b.method("LateCallLevelCmplt", &GameManager::LateCallLevelCmplt);
  b.method("OnMainMenu", &GameManager::OnMainMenu);
  b.method("OnRestartGame", &GameManager::OnRestartGame);
  b.method("OnNextMission", &GameManager::OnNextMission);
  b.method("OnMissionStBtn", &GameManager::OnMissionStBtn);
  b.method("OnPlayer", &GameManager::OnPlayer);
  b.method("OnLevelWon", &GameManager::OnLevelWon);
  b.state("won", &GameManager::won_);
}

void GameManager::onCreated() {
  if (!instance_.claim(this)) {
    // A second level run in the scene steps aside before it starts anything.
    SetEnabled(false);
    Engine::get().destroy(this);
  }
  currentLevel_ = Engine::get().store().getInt(keys::LevelUnlocked);
}

void GameManager::onDestroyed() {
  instance_.release(this);
}

void GameManager::onStart() {
  onStartEvnt.invoke();
  ResumeWorld();
  SettingsStore& store = Engine::get().store();
  // Set between the two invocations, so on a first play the first one still runs with 0 stored.
  if (store.getInt(keys::Help) == 0) store.setInt(keys::Help, 1);
  onStartEvnt.invoke();
}

void GameManager::OnPausedScrn() {
  bool wasPaused = paused_;
  paused_ = !paused_;
  if (!wasPaused) {
    FreezeWorld();
    return;
  }
  ResumeWorld();
  if (AdsManager* ads = AdsManager::instance()) ads->AdmobHideSmartBanner();
}

void GameManager::OnLevelFail() {
  if (levelWon()) return log::info(object().path() + " GameManager.OnLevelFail: the level is won; nothing can lose it now");
  startSequence(OnGameOver(kFailDelaySeconds));
}

void GameManager::OnLevelWon() { won_ = true; }

// The HUD goes as soon as the sequence starts, but the world is frozen only after the game-over
// screen is up. The wait counts real seconds, so the game clock does not stretch it.
TimedSequence GameManager::OnGameOver(float delayTime) {
  if (Canvas* hud = need(gameplayCanvas, "gameplayCanvas")) hud->SetEnabled(false);
  co_await WaitRealSeconds{delayTime};
  if (Canvas* over = need(gameOverCanvas, "gameOverCanvas")) over->SetEnabled(true);
  FreezeWorld();
}

void GameManager::PlayerRevive() {
  if (Canvas* over = need(gameOverCanvas, "gameOverCanvas")) over->SetEnabled(false);
  if (Canvas* hud = need(gameplayCanvas, "gameplayCanvas")) hud->SetEnabled(true);
  ResumeWorld();
}

// No guard against a second call: the goal triggers switch themselves off instead.
void GameManager::OnLevelComplete() {
  FreezeWorld();
  if (Canvas* hud = need(gameplayCanvas, "gameplayCanvas")) hud->SetEnabled(false);
  if (SceneObject* screen = need(gameComplete, "gameComplete")) screen->SetActive(true);
  SettingsStore& store = Engine::get().store();
  money::addToBalance(kCompletionCash);
  // With 4 stored at creation and still stored now, 5 is written; with 5 stored nothing is. The
  // new value comes from the level at creation, so a repeated call unlocks no further level.
  if (store.getInt(keys::LevelUnlocked) <= kLastUnlockingLevel) store.setInt(keys::LevelUnlocked, currentLevel_ + 1);
}

// The screen's active state is itself the record of the win, so no separate flag has to be kept in
// step; a missing screen counts as not completed.
bool GameManager::levelCompleted() const {
  SceneObject* screen = gameComplete.get();
  return screen && screen->activeSelf();
}

void GameManager::LateCallLevelCmplt(float delay) {
  OnLevelWon();
  Engine::get().callLater(*this, "OnLevelComplete", delay);
}

bool GameManager::levelInPlay() {
  GameManager* run = Instance();
  const Canvas* hud = run ? run->gameplayCanvas.get() : nullptr;
  return hud && hud->enabled() && !run->levelWon();
}

// All three leave through the boot scene, with the world as it is (the boot scene lets it run again).
void GameManager::OnMainMenu() { Engine::get().scenes().load(0); }
void GameManager::OnRestartGame() { Engine::get().scenes().load(0); }
void GameManager::OnNextMission() { Engine::get().scenes().load(0); }

void GameManager::OnMissionStBtn(std::string st) {
  SceneObject* popup = need(missionStat, "missionStat");
  if (!popup) return;
  popup->SetActive(true);
  if (Text* text = popup->getComponentInChildren<Text>()) text->text = st;
}

void GameManager::OnPlayer(bool isTrue) {
  if (SceneObject* p = need(player, "player")) p->SetActive(isTrue);
}

}  // namespace tw
