#include "flow/MainMenuManager.h"

#include "ads/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SettingsStore.h"
#include "progress/ProgressKeys.h"

namespace tw {

TW_BIND(MainMenuManager) {
  b.field("playBtnMenu", &MainMenuManager::playBtnMenu);
  b.field("currency", &MainMenuManager::currency);
  b.method("OnPlayBtn", &MainMenuManager::OnPlayBtn);
  b.method("OnRateUsBtn", &MainMenuManager::OnRateUsBtn);
  b.method("OnMoreGamesBtn", &MainMenuManager::OnMoreGamesBtn);
  b.method("SelectMode", &MainMenuManager::SelectMode);
  b.method("SelectScene", &MainMenuManager::SelectScene);
  b.method("OnCloseBtn", &MainMenuManager::OnCloseBtn);
  b.method("BonusReward", &MainMenuManager::BonusReward);
}

void MainMenuManager::onCreated() {
  instance_.claim(this);
  // Arriving from a paused level or a game over, the world may still be frozen.
  ResumeWorld();
}

void MainMenuManager::onDestroyed() {
  instance_.release(this);
}

void MainMenuManager::onStart() { showBalance(); }
void MainMenuManager::onFrame() { showBalance(); }

void MainMenuManager::showBalance() {
  // A missing "Currency" value is shown as 0.
  if (Text* label = need(currency, "currency"))
    label->text = std::to_string(Engine::get().store().getInt(keys::Currency, 0));
}

void MainMenuManager::OnPlayBtn() {
  if (SceneObject* panel = need(playBtnMenu, "playBtnMenu")) panel->SetActive(false);
  // Loads the scene at index 1 in the background and keeps the handle in a member; activation is
  // allowed at once, so no further step is needed here.
  async = Engine::get().scenes().loadAsync(1);
  async->allowSceneActivation = true;
}

namespace {
// Gives null after logging which button was pressed, and the callers then do nothing.
AdsManager* adService(const char* what) {
  AdsManager* ads = AdsManager::instance();
  if (!ads) log::warning(std::string("MainMenuManager.") + what + ": there is no ad service (the boot scene has not run)");
  return ads;
}
}  // namespace

void MainMenuManager::OnRateUsBtn() {
  if (AdsManager* ads = adService("OnRateUsBtn")) ads->OnRateUs();
}

void MainMenuManager::OnMoreGamesBtn() {
  if (AdsManager* ads = adService("OnMoreGamesBtn")) ads->OnMoreGames();
}

void MainMenuManager::SelectMode(int _modeIndex) { Engine::get().store().setInt(keys::SelectedModeIndex, _modeIndex); }

void MainMenuManager::SelectScene(std::string scn) { Engine::get().scenes().load(scn); }

// Only raises a flag in the app state; nothing is shut down inside this call.
void MainMenuManager::OnCloseBtn() { Engine::get().app().quitRequested = true; }

// The bonus tops a balance up to kBonusCash: setting it there outright would take cash from a richer player,
// and adding to it would print cash on every press.
void MainMenuManager::BonusReward() {
  SettingsStore& store = Engine::get().store();
  if (store.getInt(keys::Currency) < kBonusCash) store.setInt(keys::Currency, kBonusCash);
}

}  // namespace tw
