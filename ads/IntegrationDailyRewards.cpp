#include "ads/IntegrationDailyRewards.h"

#include "platform/core/Log.h"
#include "progress/Money.h"

namespace tw {

TW_BIND(IntegrationDailyRewards) { b.method("OnClaimPrizeDailyRewards", &IntegrationDailyRewards::OnClaimPrizeDailyRewards); }

void IntegrationDailyRewards::onEnabled() {
  DailyRewards* calendar = DailyRewards::GetInstance(0);
  if (!calendar) {
    log::warning(object().path() + " IntegrationDailyRewards: there is no daily calendar with instance 0 to pay from");
    return;
  }
  calendar->onClaimPrize.subscribe(*this, &IntegrationDailyRewards::OnClaimPrizeDailyRewards);
  calendar_ = calendar;
}

void IntegrationDailyRewards::onDisabled() {
  // Unsubscribes from the calendar remembered in onEnabled, since GetInstance(0) may give a
  // different one, or none, by now.
  if (DailyRewards* calendar = calendar_.get())
    calendar->onClaimPrize.unsubscribe(*this, &IntegrationDailyRewards::OnClaimPrizeDailyRewards);
  calendar_ = {};
}

void IntegrationDailyRewards::OnClaimPrizeDailyRewards(int day) {
  DailyRewards* calendar = DailyRewards::GetInstance(0);
  const RewardEntry* e = calendar ? calendar->rewardForDay(day) : nullptr;
  // A day without a reward entry pays nothing and saves nothing.
  if (!e) return;
  log::info(e->unit);
  log::info(std::to_string(e->amount));
  money::addToBalance(e->amount);
  Engine::get().store().save();
}

}  // namespace tw
