#include "loot/MoneyTallyStandIn.h"

#include "loot/LootManager.h"
#include "platform/core/SceneObject.h"

namespace tw {

TW_BIND(MoneyTallyStandIn) { b.field("tallyLabel", &MoneyTallyStandIn::tallyLabel); }

void MoneyTallyStandIn::onFrame() {
  Text* label = need(tallyLabel, "tallyLabel");
  if (!label) return;
  const LootManager* tally = LootManager::instance();
  const bool collected = tally && tally->totalMoney != 0;
  label->SetEnabled(collected);
  if (Text* own = object().getComponent<Text>()) own->SetEnabled(!collected);
}

}  // namespace tw
