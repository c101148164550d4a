#include "flow/BalanceLabel.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/Text.h"
#include "progress/ProgressKeys.h"

namespace tw {

TW_BIND(BalanceLabel) { b.field("prefix", &BalanceLabel::prefix); }

void BalanceLabel::onFrame() {
  Text* label = object().getComponent<Text>();
  if (!label) return reportMissing("Text");
  label->text = prefix + std::to_string(Engine::get().store().getInt(keys::Currency));
}

}  // namespace tw
