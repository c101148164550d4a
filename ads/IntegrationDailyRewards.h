// IntegrationDailyRewards: pays a claimed day's reward of the daily calendar (instance 0) into the balance,
// whatever its amount, and saves the store at once.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/rewards/DailyRewards.h"

namespace tw {

class IntegrationDailyRewards : public Behaviour {
  TW_CLASS(IntegrationDailyRewards, Behaviour)
 public:
  void OnClaimPrizeDailyRewards(int day);

  void onEnabled() override;
  void onDisabled() override;

 private:
  Ref<DailyRewards> calendar_;  // the one subscribed to
};

}  // namespace tw
