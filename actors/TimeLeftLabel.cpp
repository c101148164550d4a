#include "actors/TimeLeftLabel.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace tw {

TW_BIND(TimeLeftLabel) { b.field("warnBelow", &TimeLeftLabel::warnBelow); }

void TimeLeftLabel::onFrame() {
  auto* label = object().getComponent<Text>();
  if (!label) return;
  // The player's vitals sit on the rider, who stays in the scene (inactive) while driving.
  if (!vitals.get()) vitals = Engine::get().findComponent<PlayerControls>(true);
  const PlayerControls* player = vitals.get();
  if (!player) {
    label->text.clear();
    return;
  }
  int left = std::max(0, int(std::ceil(player->timeLeft)));
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d:%02d", left / 60, left % 60);
  label->text = buf;
  label->color = left <= warnBelow ? Color{1, 0.3f, 0.25f, 1} : Color{1, 1, 1, 1};
}

}  // namespace tw
