/*
 * Shows one calendar day on a reward tile: the owner sets `day` and `state`, then calls Refresh to
 * carry them to the label, background and mark.
 */
#include "platform/rewards/DailyRewardTile.h"

namespace tw {

TW_BIND(DailyRewardTile) {
  b.field("textDay", &DailyRewardTile::textDay);
  b.field("background", &DailyRewardTile::background);
  b.field("claimedMark", &DailyRewardTile::claimedMark);
  b.field("openColor", &DailyRewardTile::openColor);
  b.field("lockedColor", &DailyRewardTile::lockedColor);
  b.state("day", &DailyRewardTile::day);
  b.state("state", &DailyRewardTile::state);
}

void DailyRewardTile::Refresh() {
  RewardTile::Refresh();
  if (Text* t = need(textDay, "textDay")) t->text = "Day " + std::to_string(day);
  if (Image* i = need(background, "background"))
    i->color = state == DailyRewardState::UnclaimedUnavailable ? lockedColor : openColor;
  // Set both ways, so a reused tile loses its mark when its day is no longer claimed.
  if (SceneObject* mark = claimedMark.get()) mark->SetActive(state == DailyRewardState::Claimed);
}

}  // namespace tw
