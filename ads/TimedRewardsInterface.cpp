#include "ads/TimedRewardsInterface.h"

#include "ads/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/RefActions.h"
#include "platform/core/SceneLoader.h"
#include "progress/Money.h"

namespace tw {

// The names passed as strings to addClickCall, in onStart and for the list tiles, match those
// bound here and have to be renamed together with them.
TW_BIND(TimedRewardsInterface) {
  b.field("isDebug", &TimedRewardsInterface::isDebug);
  b.field("panelDebug", &TimedRewardsInterface::panelDebug);
  b.field("buttonReset", &TimedRewardsInterface::buttonReset);
  b.field("buttonReloadScene", &TimedRewardsInterface::buttonReloadScene);
  b.field("buttonClaim", &TimedRewardsInterface::buttonClaim);
  b.field("textInfo", &TimedRewardsInterface::textInfo);
  b.field("panelReward", &TimedRewardsInterface::panelReward);
  b.field("textReward", &TimedRewardsInterface::textReward);
  b.field("buttonCloseReward", &TimedRewardsInterface::buttonCloseReward);
  b.field("imageRewardMessage", &TimedRewardsInterface::imageRewardMessage);
  b.field("panelAvailableRewards", &TimedRewardsInterface::panelAvailableRewards);
  b.field("rewardTemplate", &TimedRewardsInterface::rewardTemplate);
  b.field("buttonCloseAvailable", &TimedRewardsInterface::buttonCloseAvailable);
  b.field("rewardsGroup", &TimedRewardsInterface::rewardsGroup);
  b.field("scrollRect", &TimedRewardsInterface::scrollRect);
  b.field("rewardMoney", &TimedRewardsInterface::rewardMoney);
  b.field("watchVideoBtn", &TimedRewardsInterface::watchVideoBtn);
  b.field("doubleXrewardBtn", &TimedRewardsInterface::doubleXrewardBtn);
  b.field("giftPanel", &TimedRewardsInterface::giftPanel);
  b.method("WatchVideoforDoubleReward", &TimedRewardsInterface::WatchVideoforDoubleReward);
  b.method("GetDoubleReward", &TimedRewardsInterface::GetDoubleReward);
  b.method("WatchVideoBypassTime", &TimedRewardsInterface::WatchVideoBypassTime);
  b.method("GetByPassReward", &TimedRewardsInterface::GetByPassReward);
  b.method("ClaimReward", &TimedRewardsInterface::ClaimReward);
  b.method("OnCanClaim", &TimedRewardsInterface::OnCanClaim);
  b.method("UpdateTextInfo", &TimedRewardsInterface::UpdateTextInfo);
  b.method("OnClickReward", &TimedRewardsInterface::OnClickReward);
  b.method("OnClaimClick", &TimedRewardsInterface::OnClaimClick);
  b.method("OnCloseAvailableClick", &TimedRewardsInterface::OnCloseAvailableClick);
  b.method("OnCloseRewardClick", &TimedRewardsInterface::OnCloseRewardClick);
  b.method("OnResetClick", &TimedRewardsInterface::OnResetClick);
  b.method("OnReloadSceneClick", &TimedRewardsInterface::OnReloadSceneClick);
}

// ------------------------------------------------------------------------------------------ lifecycle

void TimedRewardsInterface::onCreated() {
  // This only hides: with isDebug set, the panel keeps whatever state it already had.
  if (SceneObject* debug = panelDebug.get(); debug && !isDebug) debug->SetActive(false);
  // Found here because onEnabled subscribes through this reference.
  timedRewards = object().getComponent<TimedRewards>();
  if (!timedRewards.get()) log::error(object().path() + " TimedRewardsInterface: no TimedRewards on the same object");
}

void TimedRewardsInterface::onEnabled() {
  if (TimedRewards* clock = timedRewards.get()) {
    clock->onCanClaim.subscribe(*this, &TimedRewardsInterface::OnCanClaim);
    clock->onInitialize.subscribe(*this, &TimedRewardsInterface::OnInitialize);
  }
}

void TimedRewardsInterface::onDisabled() {
  if (TimedRewards* clock = timedRewards.get()) {
    clock->onCanClaim.unsubscribe(*this, &TimedRewardsInterface::OnCanClaim);
    clock->onInitialize.unsubscribe(*this, &TimedRewardsInterface::OnInitialize);
  }
  // of() builds a new handler, but handlers compare by owner and operation, so it matches the one
  // added in onStart. If onStart has not run yet, nothing matches and nothing is removed.
  AdsManager::RandomReward.unsubscribe(watchVideoRandomReward::of(*this, &TimedRewardsInterface::GetByPassReward));
  AdsManager::RewardDoubleCash.unsubscribe(rewardDoubleCash::of(*this, &TimedRewardsInterface::GetDoubleReward));
}

void TimedRewardsInterface::onStart() {
  AdsManager::RandomReward.subscribe(watchVideoRandomReward::of(*this, &TimedRewardsInterface::GetByPassReward));
  AdsManager::RewardDoubleCash.subscribe(rewardDoubleCash::of(*this, &TimedRewardsInterface::GetDoubleReward));
  InitializeAvailableRewardsUI();
  if (Button* claim = buttonClaim.get()) claim->object().SetActive(false);
  else reportMissing("buttonClaim");
  setActive(panelAvailableRewards, false);
  setActive(watchVideoBtn, true);
  if (Button* b = need(buttonCloseAvailable, "buttonCloseAvailable")) addClickCall(*b, *this, "OnCloseAvailableClick");
  if (Button* b = buttonClaim.get()) addClickCall(*b, *this, "OnClaimClick");
  if (Button* b = need(buttonCloseReward, "buttonCloseReward")) addClickCall(*b, *this, "OnCloseRewardClick");
  if (Button* b = buttonReset.get()) addClickCall(*b, *this, "OnResetClick");
  if (Button* b = buttonReloadScene.get()) addClickCall(*b, *this, "OnReloadSceneClick");
}

void TimedRewardsInterface::InitializeAvailableRewardsUI() {
  TimedRewards* clock = timedRewards.get();
  if (!clock || clock->count() < 2) return;  // one reward is claimed straight away: no list
  GridLayoutGroup* group = need(rewardsGroup, "rewardsGroup");
  if (!group) return;
  for (int i = 0; i < clock->count(); ++i) {
    SceneObject* tile = rewardTemplate.instantiate({}, {}, &group->object());
    if (!tile) return;  // the template's fault is in the log
    tile->setLocalScale({1, 1, 1});
    // The tile's index travels with the click, so the tile made for i = 2 calls OnClickReward(2).
    // Indices count from 0.
    if (Button* b = tile->getComponent<Button>()) addClickCall(*b, *this, "OnClickReward", i);
    else log::error(object().path() + " TimedRewardsInterface: the reward tile \"" + rewardTemplate.name + "\" has no Button on its root");
    RewardTile* view = tile->getComponent<RewardTile>();
    if (!view) {
      log::error(object().path() + " TimedRewardsInterface: the reward tile \"" + rewardTemplate.name + "\" has no RewardTile on its root");
      // Such a tile stays in the list, and a click on its Button still claims its reward; only its
      // view is not filled in.
      continue;
    }
    // i stays below count(), so the entry is dereferenced without a check.
    view->reward = *clock->reward(i);
    view->Refresh();
    rewardsUI.push_back(view);
  }
}

// ------------------------------------------------------------------------------------------ the clock

void TimedRewardsInterface::OnInitialize(bool error, std::string errorMessage) {
  if (error) return;  // no countdown without a clock
  startSequence(TickTime());
}

TimedSequence TimedRewardsInterface::TickTime() {
  for (;;) {
    // The clock ticks before the text is written, so the text shows the time left after this
    // frame's tick.
    if (TimedRewards* clock = timedRewards.get()) clock->Tick();
    UpdateTextInfo();
    co_await NextFrame{};
  }
}

void TimedRewardsInterface::UpdateTextInfo() {
  TimedRewards* clock = timedRewards.get();
  // Writes only while time remains. At zero the text is left alone, which keeps "Reward Ready!"
  // from OnCanClaim in place.
  if (clock && clock->remaining().count() > 0) setText(textInfo, "Time Duration: " + clock->formattedRemaining());
}

void TimedRewardsInterface::OnCanClaim() {
  Button* claim = buttonClaim.get();
  if (!claim) return;
  claim->interactable = true;
  setText(textInfo, "Reward Ready!");
  // The buttons are swapped only if the claim button is not showing yet, so a repeated event
  // leaves the video button alone.
  if (!claim->object().activeInHierarchy()) {
    claim->object().SetActive(true);
    setActive(watchVideoBtn, false);
  }
}

// ------------------------------------------------------------------------------------------ claims

void TimedRewardsInterface::OnClaimClick() {
  setActive(buttonClaim, false);
  setActive(watchVideoBtn, true);
  TimedRewards* clock = timedRewards.get();
  if (!clock) return;
  if (clock->count() == 1) ClaimReward(0);
  else if (clock->randomClaim) ClaimReward(random::range(0, clock->count()));
  else setActive(panelAvailableRewards, true);
}

void TimedRewardsInterface::OnClickReward(int index) {
  setActive(panelAvailableRewards, false);
  ClaimReward(index);
}

void TimedRewardsInterface::ClaimReward(int index) {
  TimedRewards* clock = timedRewards.get();
  const RewardEntry* entry = clock ? clock->reward(index) : nullptr;
  // Returns before Claim is called, so an index without a reward leaves the clock and the balance
  // unchanged.
  if (!entry) {
    log::warning(object().path() + " TimedRewardsInterface: there is no reward " + std::to_string(index) + " to claim");
    return;
  }
  RewardEntry e = *entry;  // the claimed event may change the list
  clock->Claim(index);
  setActive(panelReward, true);
  setActive(giftPanel, false);
  if (Image* image = imageRewardMessage.get()) image->sprite = e.picture;
  // An amount of 50 with the unit "Coins" reads "You got 50 Coins!" and is paid. Below 1 the text
  // names the unit alone and the balance is not changed.
  if (e.amount >= 1) {
    setText(textReward, "You got " + std::to_string(e.amount) + " " + e.unit + "!");
    money::addToBalance(e.amount);
    // GetDoubleReward works from this sum once the video has been watched.
    rewardMoney = e.amount;
  } else {
    setText(textReward, "You got " + e.unit + "!");
  }
}

void TimedRewardsInterface::GetDoubleReward() {
  rewardMoney = money::doubled(rewardMoney);
  setText(textReward, "You got double " + std::to_string(rewardMoney) + "!");
  money::addToBalance(rewardMoney / 2);
  setActive(doubleXrewardBtn, false);
  setActive(buttonCloseReward, true);
}

// Claims a random reward whatever time is left, since the remaining time is not looked at here.
// With no rewards it returns first, so there is no draw from an empty range.
void TimedRewardsInterface::GetByPassReward() {
  TimedRewards* clock = timedRewards.get();
  if (!clock || clock->count() == 0) return;
  ClaimReward(random::range(0, clock->count()));
}

// ------------------------------------------------------------------------------------------ buttons

void TimedRewardsInterface::OnCloseAvailableClick() {
  // Closing the list makes no claim on the clock, so the reward is not used up.
  setActive(panelAvailableRewards, false);
  if (Button* claim = buttonClaim.get()) claim->interactable = true;
  setActive(watchVideoBtn, false);
}

void TimedRewardsInterface::OnCloseRewardClick() {
  setActive(panelAvailableRewards, false);
  setActive(panelReward, false);
}

void TimedRewardsInterface::OnResetClick() {
  if (TimedRewards* clock = timedRewards.get()) clock->Reset();
  if (Button* claim = buttonClaim.get()) claim->interactable = true;
}

void TimedRewardsInterface::OnReloadSceneClick() { Engine::get().scenes().load(Engine::get().sceneName()); }

// The request pays nothing itself: reward type 2 raises RewardDoubleCash, and that runs
// GetDoubleReward.
void TimedRewardsInterface::WatchVideoforDoubleReward() { requestRewardedVideo(*this, RewardType::DoubleCash); }
// Reward type 5 raises RandomReward, and that runs GetByPassReward.
void TimedRewardsInterface::WatchVideoBypassTime() { requestRewardedVideo(*this, RewardType::Random); }

}  // namespace tw
