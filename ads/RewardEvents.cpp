/*
 * Turns a reward type number into its matching event and raises it.
 */
#include "ads/RewardEvents.h"

namespace tw::rewards {

bool raise(int rewardType) {
  // RewardType is based on int, so any number can be cast; 0 or 6 matches no case and ends at the
  // false below.
  switch (RewardType(rewardType)) {
    case RewardType::Life: RewardLife.raise(); return true;
    case RewardType::DoubleCash: RewardDoubleCash.raise(); return true;
    case RewardType::FiftyCash: Reward50Cash.raise(); return true;
    case RewardType::Unlock: RewardUnlock.raise(); return true;
    case RewardType::Random: RandomReward.raise(); return true;
  }
  return false;
}

void clearAll() {
  RewardLife.clear();
  RewardDoubleCash.clear();
  Reward50Cash.clear();
  RewardUnlock.clear();
  RandomReward.clear();
}

}  // namespace tw::rewards
