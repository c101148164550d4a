// MoneyTallyStandIn: a label beside the tally's money label that stands in for it until the level's first money
// pickup. Until then the tally's label still shows the stored balance (the tally's own rule), which would read
// as money collected in this level and then jump; so the tally's label stays hidden and this one shows its own
// text ("0") in its place. From the first money pickup on, the tally's label shows and this one hides.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/Text.h"

namespace tw {

class MoneyTallyStandIn : public Behaviour {
  TW_CLASS(MoneyTallyStandIn, Behaviour)
 public:
  Ref<Text> tallyLabel;  // = none; the tally's money label (LootManager.labelTotalMoney)

  void onFrame() override;
};

}  // namespace tw
