#include "flow/AvatarSelection.h"

#include "ads/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RefActions.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SettingsStore.h"
#include "progress/Money.h"
#include "progress/ProgressKeys.h"

namespace tw {

TW_BIND(AvatarSelection) {
  b.field("currency", &AvatarSelection::currency);
  b.field("rider", &AvatarSelection::rider);
  b.field("playerDetailTxt", &AvatarSelection::playerDetailTxt);
  b.field("priceTxt", &AvatarSelection::priceTxt);
  b.field("playerPrice", &AvatarSelection::playerPrice);
  b.field("playerIndex", &AvatarSelection::playerIndex);
  b.field("unlockCounter", &AvatarSelection::unlockCounter);
  b.field("lockSign", &AvatarSelection::lockSign);
  b.field("unlockBtn", &AvatarSelection::unlockBtn);
  b.field("unlockCounterTxt", &AvatarSelection::unlockCounterTxt);
  b.field("buyBtn", &AvatarSelection::buyBtn);
  b.field("selectBtn", &AvatarSelection::selectBtn);
  b.field("avatarPrice", &AvatarSelection::avatarPrice);
  b.field("outOfCash", &AvatarSelection::outOfCash);
  b.method("OnLeftKey", &AvatarSelection::OnLeftKey);
  b.method("RightKey", &AvatarSelection::RightKey);
  b.method("CheckIfUnlock", &AvatarSelection::CheckIfUnlock);
  b.method("BuyPlayer", &AvatarSelection::BuyPlayer);
  b.method("WatchUnlockVideoAd", &AvatarSelection::WatchUnlockVideoAd);
  b.method("GetRewardUnlock", &AvatarSelection::GetRewardUnlock);
  b.method("SelectPlayer", &AvatarSelection::SelectPlayer);
  b.method("SelectScene", &AvatarSelection::SelectScene);
  b.method("OnPlayerSelect", &AvatarSelection::OnPlayerSelect);
}

namespace {
constexpr int kStartingBalance = 10000;
constexpr int kVideosToUnlock = 10;

SettingsStore& store() { return Engine::get().store(); }
}  // namespace

void AvatarSelection::onStart() {
  // The start is paid once per store, on top of whatever else came first (a bonus, a daily reward).
  if (store().getInt(keys::StartingCashGiven) != 1) {
    money::addToBalance(kStartingBalance);
    store().setInt(keys::StartingCashGiven, 1);
  }
  showBalance();
  if (rider.empty()) return log::error(object().path() + " AvatarSelection.rider lists no riders; the screen shows none");
  if (playerIndex < 0 || size_t(playerIndex) >= rider.size()) {
    log::error(object().path() + " AvatarSelection.playerIndex " + std::to_string(playerIndex) + " is outside rider (" +
               std::to_string(rider.size()) + " riders); rider 0 is shown first");
    // With at least one rider listed, 0 is a valid index, and the arrow handlers keep playerIndex
    // in range from here on.
    playerIndex = 0;
  }
  showRider(playerIndex);
  if (SceneObject* first = shownRider()) {
    std::string owned = keys::riderOwned(first->name());
    if (store().getInt(owned) == 0) store().setInt(owned, 1);  // the rider shown first is always owned
  }
  // Comes after the ownership write above; any earlier, a new player would see the first rider as
  // locked.
  CheckIfUnlock();
  AdsManager::RewardUnlock.subscribe(watchVideoUnlockPlayer::of(*this, &AvatarSelection::GetRewardUnlock));
}

// The balance is read afresh each frame, so a change made by other code shows up without a
// notification.
void AvatarSelection::onFrame() { showBalance(); }

void AvatarSelection::onDisabled() {
  AdsManager::RewardUnlock.unsubscribe(watchVideoUnlockPlayer::of(*this, &AvatarSelection::GetRewardUnlock));
}

void AvatarSelection::showBalance() { setText(currency, std::to_string(store().getInt(keys::Currency, 0))); }

void AvatarSelection::showRider(int index) {
  for (size_t j = 0; j < rider.size(); ++j) {
    setActive(rider[j], false);
    if (j < playerDetailTxt.size()) setActive(playerDetailTxt[j], false);
  }
  if (SceneObject* r = shownRider()) r->SetActive(true);
  if (size_t(index) < playerDetailTxt.size()) {
    setActive(playerDetailTxt[size_t(index)], true);
  } else {
    reportMissing("playerDetailTxt");
  }
}

SceneObject* AvatarSelection::shownRider() const {
  if (playerIndex < 0 || size_t(playerIndex) >= rider.size()) return nullptr;
  return need(rider[size_t(playerIndex)], "rider");
}

bool AvatarSelection::shownRiderOwned() const {
  SceneObject* r = shownRider();
  return r && store().getInt(keys::riderOwned(r->name())) == 1;  // only the exact value 1 counts
}

void AvatarSelection::OnLeftKey() {
  if (rider.empty()) return;
  // With three riders, index 0 gives -1 and wraps to 2.
  playerIndex = playerIndex - 1 < 0 ? int(rider.size()) - 1 : playerIndex - 1;
  showRider(playerIndex);
  CheckIfUnlock();
}

void AvatarSelection::RightKey() {
  if (rider.empty()) return;
  // With three riders, index 2 gives 3, which is past the end, and wraps to 0.
  playerIndex = size_t(playerIndex + 1) >= rider.size() ? 0 : playerIndex + 1;
  showRider(playerIndex);
  CheckIfUnlock();
}

void AvatarSelection::CheckIfUnlock() {
  SceneObject* r = shownRider();
  if (!r) return;
  const std::string& name = r->name();
  const std::string counterKey = keys::riderUnlockCounter(name);
  if (store().getInt(counterKey) == 0) {
    store().setInt(counterKey, kVideosToUnlock);
    log::info("Rider Name: " + name);
  }
  const bool owned = shownRiderOwned();
  for (const auto* ref : {&unlockBtn, &lockSign, &buyBtn, &avatarPrice}) setActive(*ref, !owned);
  setActive(selectBtn, owned);
  if (owned) return;
  if (size_t(playerIndex) < playerPrice.size()) setText(priceTxt, std::to_string(playerPrice[size_t(playerIndex)]));
  else reportMissing("playerPrice");
  setText(unlockCounterTxt, std::to_string(store().getInt(counterKey)));
}

void AvatarSelection::BuyPlayer() {
  SceneObject* r = shownRider();
  if (!r) return;
  if (size_t(playerIndex) >= playerPrice.size()) {
    // No price, no sale: a missing price must not give the rider away.
    return log::error(object().path() + " AvatarSelection.playerPrice has no price for rider " +
                      std::to_string(playerIndex) + " (" + r->name() + "); nothing is bought");
  }
  const int price = playerPrice[size_t(playerIndex)];
  const int balance = store().getInt(keys::Currency);
  // A balance equal to the price is enough: 500 against a price of 500 buys the rider and leaves
  // 0.
  if (balance < price) {
    if (SceneObject* popup = need(outOfCash, "outOfCash")) popup->SetActive(true);
    return;
  }
  store().setInt(keys::Currency, balance - price);
  store().setInt(keys::riderOwned(r->name()), 1);
  // Reads back the ownership just stored and swaps the buy controls for the select button.
  CheckIfUnlock();
}

void AvatarSelection::WatchUnlockVideoAd() {
  // Only makes the request; the countdown moves in GetRewardUnlock, the handler subscribed in
  // onStart.
  requestRewardedVideo(*this, RewardType::Unlock);
}

void AvatarSelection::GetRewardUnlock() {
  SceneObject* r = shownRider();
  if (!r) return;
  const std::string counterKey = keys::riderUnlockCounter(r->name());
  unlockCounter = store().getInt(counterKey);
  if (unlockCounter < 2) {
    setActive(unlockBtn, false);
    store().setInt(keys::riderOwned(r->name()), 1);
  } else {
    unlockCounter -= 1;
    setText(unlockCounterTxt, std::to_string(unlockCounter));
    store().setInt(counterKey, unlockCounter);
  }
  CheckIfUnlock();
}

bool AvatarSelection::storeSelection() {
  SceneObject* r = shownRider();
  if (!r) return false;
  if (!shownRiderOwned()) {
    log::warning("AvatarSelection: rider " + r->name() + " is not owned and cannot be selected");
    return false;
  }
  // Saves the position in rider, not the name, so reordering the list changes which rider a saved
  // selection means.
  store().setInt(keys::SelectedPlayerCarIndex, playerIndex);
  return true;
}

void AvatarSelection::SelectPlayer(std::string scene) {
  // A refused selection loads nothing, so the player stays on this screen.
  if (storeSelection()) Engine::get().scenes().load(scene);
}

// Leaves without checking ownership or touching the saved selection.
void AvatarSelection::SelectScene(std::string scn) { Engine::get().scenes().load(scn); }

void AvatarSelection::OnPlayerSelect() { storeSelection(); }

}  // namespace tw
