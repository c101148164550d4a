#include "flow/ChosenMark.h"

#include "flow/GraphicsLevel.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/Image.h"
#include "progress/ProgressKeys.h"

namespace tw {

TW_BIND(ChosenMark) { b.field("modeIndex", &ChosenMark::modeIndex); }

bool ChosenMark::chosen() const {
  const SceneObject* button = object().parent();
  if (const GraphicsLevel* quality = button ? button->getComponent<GraphicsLevel>() : nullptr) return quality->current();
  return Engine::get().store().getInt(keys::SelectedModeIndex) == modeIndex;
}

void ChosenMark::onFrame() {
  Image* frame = object().getComponent<Image>();
  if (!frame) return reportMissing("Image");
  const bool on = chosen();
  if (frame->enabled() != on) frame->SetEnabled(on);
}

}  // namespace tw
