#include "story/SetScroll.h"

#include <optional>

#include "platform/core/Engine.h"
#include "progress/ProgressKeys.h"

namespace tw {

TW_BIND(SetScroll) {}

namespace {
// Where the content goes for the highest unlocked level; none for 11, which keeps its place.
std::optional<float> scrollFor(int unlocked) {
  if (unlocked <= 4) return 1650;
  if (unlocked <= 8) return 750;
  if (unlocked <= 10) return -420;
  if (unlocked == 11) return std::nullopt;
  return -1250;
}
}  // namespace

void SetScroll::onEnabled() {
  if (std::optional<float> x = scrollFor(Engine::get().store().getInt(keys::LevelUnlocked)))
    object().setLocalPosition({*x, 0, 0});
}

}  // namespace tw
