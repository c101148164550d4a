#include "ads/DailyRewardsInterface.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RefActions.h"
#include "platform/core/SceneLoader.h"

namespace tw {

// The click operations are named here exactly as in the strings onStart passes to bindClick, so a
// rename has to be made in both places.
TW_BIND(DailyRewardsInterface) {
  b.field("canvas", &DailyRewardsInterface::canvas);
  b.field("dailyRewardTemplate", &DailyRewardsInterface::dailyRewardTemplate);
  b.field("isDebug", &DailyRewardsInterface::isDebug);
  b.field("panelDebug", &DailyRewardsInterface::panelDebug);
  b.field("buttonAdvanceDay", &DailyRewardsInterface::buttonAdvanceDay);
  b.field("buttonAdvanceHour", &DailyRewardsInterface::buttonAdvanceHour);
  b.field("buttonReset", &DailyRewardsInterface::buttonReset);
  b.field("buttonReloadScene", &DailyRewardsInterface::buttonReloadScene);
  b.field("panelReward", &DailyRewardsInterface::panelReward);
  b.field("textReward", &DailyRewardsInterface::textReward);
  b.field("buttonCloseReward", &DailyRewardsInterface::buttonCloseReward);
  b.field("imageReward", &DailyRewardsInterface::imageReward);
  b.field("buttonClaim", &DailyRewardsInterface::buttonClaim);
  b.field("buttonClose", &DailyRewardsInterface::buttonClose);
  b.field("buttonCloseWindow", &DailyRewardsInterface::buttonCloseWindow);
  b.field("textTimeDue", &DailyRewardsInterface::textTimeDue);
  b.field("dailyRewardsGroup", &DailyRewardsInterface::dailyRewardsGroup);
  b.state("readyToClaim", &DailyRewardsInterface::readyToClaim);
  b.method("UpdateUI", &DailyRewardsInterface::UpdateUI);
  b.method("SnapToReward", &DailyRewardsInterface::SnapToReward);
  b.method("CheckTimeDifference", &DailyRewardsInterface::CheckTimeDifference);
  b.method("OnClaimPrize", &DailyRewardsInterface::OnClaimPrize);
  b.method("OnClaimClick", &DailyRewardsInterface::OnClaimClick);
  b.method("OnCloseRewardClick", &DailyRewardsInterface::OnCloseRewardClick);
  b.method("OnCloseClick", &DailyRewardsInterface::OnCloseClick);
  b.method("OnAdvanceDayClick", &DailyRewardsInterface::OnAdvanceDayClick);
  b.method("OnAdvanceHourClick", &DailyRewardsInterface::OnAdvanceHourClick);
  b.method("OnResetClick", &DailyRewardsInterface::OnResetClick);
  b.method("OnReloadSceneClick", &DailyRewardsInterface::OnReloadSceneClick);
}

namespace {
void bindClick(const Ref<Button>& ref, Component& target, const char* operation) {
  if (Button* b = ref.get()) addClickCall(*b, target, operation);
}
}  // namespace

// ------------------------------------------------------------------------------------------ lifecycle

void DailyRewardsInterface::onCreated() {
  if (SceneObject* root = need(canvas, "canvas")) root->SetActive(false);
  // Has to be found before onEnabled runs, since that subscribes through this reference. Without a
  // calendar the other methods get null here and skip their calendar work.
  dailyRewards = object().getComponent<DailyRewards>();
  if (!dailyRewards.get()) log::error(object().path() + " DailyRewardsInterface: no DailyRewards on the same object");
}

void DailyRewardsInterface::onEnabled() {
  if (DailyRewards* calendar = dailyRewards.get()) {
    calendar->onClaimPrize.subscribe(*this, &DailyRewardsInterface::OnClaimPrize);
    calendar->onInitialize.subscribe(*this, &DailyRewardsInterface::OnInitialize);
  }
}

void DailyRewardsInterface::onDisabled() {
  if (DailyRewards* calendar = dailyRewards.get()) {
    calendar->onClaimPrize.unsubscribe(*this, &DailyRewardsInterface::OnClaimPrize);
    calendar->onInitialize.unsubscribe(*this, &DailyRewardsInterface::OnInitialize);
  }
}

void DailyRewardsInterface::onStart() {
  InitializeDailyRewardsUI();
  setActive(panelDebug, isDebug);
  setActive(buttonClose, false);
  bindClick(buttonClaim, *this, "OnClaimClick");
  bindClick(buttonCloseReward, *this, "OnCloseRewardClick");
  bindClick(buttonClose, *this, "OnCloseClick");
  bindClick(buttonCloseWindow, *this, "OnCloseClick");
  bindClick(buttonAdvanceDay, *this, "OnAdvanceDayClick");
  bindClick(buttonAdvanceHour, *this, "OnAdvanceHourClick");
  bindClick(buttonReset, *this, "OnResetClick");
  bindClick(buttonReloadScene, *this, "OnReloadSceneClick");
  UpdateUI();
}

void DailyRewardsInterface::InitializeDailyRewardsUI() {
  DailyRewards* calendar = dailyRewards.get();
  GridLayoutGroup* group = need(dailyRewardsGroup, "dailyRewardsGroup");
  if (!calendar || !group) return;
  // Days count from 1, so seven rewards give tiles 1 to 7. The loop bound keeps the day within the
  // rewards list, which is why the result of rewardForDay is dereferenced without a check.
  for (int day = 1; day <= int(calendar->rewards.size()); ++day) {
    SceneObject* tile = dailyRewardTemplate.instantiate({}, {}, &group->object());
    if (!tile) return;  // the template's fault is in the log
    tile->setLocalScale({1, 1, 1});
    DailyRewardTile* view = tile->getComponent<DailyRewardTile>();
    if (!view) {
      log::error(object().path() + " DailyRewardsInterface: the day tile \"" + dailyRewardTemplate.name + "\" has no DailyRewardTile on its root");
      // The faulty tile stays in the grid but not in dailyRewardsUI, so UpdateUI does not touch
      // it; the days after it are still built.
      continue;
    }
    view->day = day;
    view->reward = *calendar->rewardForDay(day);
    view->Refresh();
    dailyRewardsUI.push_back(view);
  }
}

// ------------------------------------------------------------------------------------------ the calendar

void DailyRewardsInterface::UpdateUI() {
  DailyRewards* calendar = dailyRewards.get();
  if (!calendar) return;
  // Comes before the two reads below, so the tiles show the calendar as it is now and not as it
  // stood at the last call.
  calendar->RefreshRewardsState();
  const int available = calendar->availableReward(), last = calendar->lastReward();
  bool due = false;
  for (const Ref<DailyRewardTile>& ref : dailyRewardsUI) {
    DailyRewardTile* tile = ref.get();
    if (!tile) continue;
    // Example: with available 3 and last 2, tiles 1 and 2 are claimed, 3 is available and 4 onward
    // are not yet. With available 0 no tile matches, as days start at 1, and due stays false. This
    // test precedes the one against last, so an available day that is not above last still shows
    // as available.
    if (tile->day == available) {
      tile->state = DailyRewardState::UnclaimedAvailable;
      due = true;
    } else if (tile->day <= last) {
      tile->state = DailyRewardState::Claimed;
    } else {
      tile->state = DailyRewardState::UnclaimedUnavailable;
    }
    tile->Refresh();
  }
  // Claim and close swap places: while a reward is due buttonClose is hidden, but
  // buttonCloseWindow is left as it is.
  setActive(buttonClaim, due);
  setActive(buttonClose, !due);
  if (due) {
    SnapToReward();
    setText(textTimeDue, "Thank You for downloading \"Tarnwick\" Claim your welcom bonus");
  }
  // Also written when false, which lets CheckTimeDifference go on with the countdown.
  readyToClaim = due;
}

// Lays the tile grid out again; nothing is scrolled.
void DailyRewardsInterface::SnapToReward() {
  if (GridLayoutGroup* group = dailyRewardsGroup.get()) group->layout();
}

void DailyRewardsInterface::CheckTimeDifference() {
  // While a reward waits the welcome text has to stay, so the countdown must not write over it.
  if (readyToClaim) return;
  DailyRewards* calendar = dailyRewards.get();
  if (!calendar) return;
  WallSpan left = calendar->timeLeft();
  if (left.count() > 0) {
    setText(textTimeDue, "Come back in " + calendar->formattedTime(left) + " for your next reward");
    return;
  }
  // The time is up, but UpdateUI has the last word on this flag: if it finds no tile due it sets
  // it back to false, and the next frame checks again.
  readyToClaim = true;
  UpdateUI();
  SnapToReward();
}

void DailyRewardsInterface::OnInitialize(bool error, std::string errorMessage) {
  // After a failed start the panel stays as it is and no ticking begins.
  if (error) return;
  DailyRewards* calendar = dailyRewards.get();
  if (!calendar) return;
  const bool keepOpen = calendar->keepOpen;
  const int available = calendar->availableReward();  // as it stood before this refresh
  UpdateUI();
  // With keepOpen false and available 0 the panel is hidden, yet the ticking started below goes on
  // behind it.
  setActive(canvas, keepOpen || available > 0);
  SnapToReward();
  CheckTimeDifference();
  startSequence(TickTime());
}

TimedSequence DailyRewardsInterface::TickTime() {
  for (;;) {
    // The calendar ticks before the check, so the countdown text reflects this frame's tick.
    if (DailyRewards* calendar = dailyRewards.get()) calendar->Tick();
    CheckTimeDifference();
    co_await NextFrame{};
  }
}

void DailyRewardsInterface::OnClaimPrize(int day) {
  setActive(panelReward, true);
  DailyRewards* calendar = dailyRewards.get();
  const RewardEntry* e = calendar ? calendar->rewardForDay(day) : nullptr;
  if (!e) return;
  if (Image* image = imageReward.get()) image->sprite = e->picture;
  // An amount of 100 with the unit "Coins" reads "You got 100 Coins!"; an amount below 1 names the
  // unit alone.
  if (e->amount >= 1) setText(textReward, "You got " + std::to_string(e->amount) + " " + e->unit + "!");
  else setText(textReward, "You got " + e->unit + "!");
}

// ------------------------------------------------------------------------------------------ buttons

void DailyRewardsInterface::OnClaimClick() {
  if (DailyRewards* calendar = dailyRewards.get()) calendar->Claim();
  // UpdateUI sets this again from the tiles. Clearing it here matters when the calendar is gone,
  // because UpdateUI then returns early.
  readyToClaim = false;
  UpdateUI();
}

void DailyRewardsInterface::OnCloseRewardClick() {
  setActive(panelReward, false);
  DailyRewards* calendar = dailyRewards.get();
  // The whole panel closes along with the result unless keepOpen is set; it also closes when there
  // is no calendar.
  setActive(canvas, calendar && calendar->keepOpen);
}

void DailyRewardsInterface::OnCloseClick() { setActive(canvas, false); }

void DailyRewardsInterface::OnAdvanceDayClick() {
  if (DailyRewards* calendar = dailyRewards.get()) calendar->AddDebugHours(24);
  // Refreshes the calendar after the time shift, so a day that has become due shows at once.
  UpdateUI();
}

void DailyRewardsInterface::OnAdvanceHourClick() {
  if (DailyRewards* calendar = dailyRewards.get()) calendar->AddDebugHours(1);
  UpdateUI();
}

void DailyRewardsInterface::OnResetClick() {
  if (DailyRewards* calendar = dailyRewards.get()) {
    calendar->Reset();  // also zeroes the debug offset and deletes its stored keys, "DebugTime" among them
    calendar->setLastRewardTime(earliestWallTime());
  }
  readyToClaim = false;
}

void DailyRewardsInterface::OnReloadSceneClick() { Engine::get().scenes().load(Engine::get().sceneName()); }

}  // namespace tw
