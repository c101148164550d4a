/*
 * Copies the owner-set reward into its three widgets. A later change to `reward` shows only after
 * another Refresh, and an entry with no picture turns the image fully transparent by its alpha.
 */
#include "platform/rewards/RewardTile.h"

namespace tw {

TW_BIND(RewardTile) {
  b.field("textUnit", &RewardTile::textUnit);
  b.field("textAmount", &RewardTile::textAmount);
  b.field("imageReward", &RewardTile::imageReward);
  b.state("reward", &RewardTile::reward);
  b.method("Refresh", &RewardTile::Refresh);
}

void RewardTile::Refresh() {
  if (Text* t = need(textUnit, "textUnit")) t->text = reward.unit;
  if (Text* t = need(textAmount, "textAmount")) t->text = reward.amount >= 1 ? std::to_string(reward.amount) : "";
  if (Image* i = need(imageReward, "imageReward")) {
    i->sprite = reward.picture;
    i->color.a = reward.picture.empty() ? 0 : 1;
  }
}

}  // namespace tw
