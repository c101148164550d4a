#include "ads/RewardEvents.h"

namespace tw::rewards {

bool raise(int rewardType) {
  switch (rewardType) {
    case 1: RewardLife.raise(); return true;
    case 2: RewardDoubleCash.raise(); return true;
    case 3: Reward50Cash.raise(); return true;
    case 4: RewardUnlock.raise(); return true;
    case 5: RandomReward.raise(); return true;
    default: return false;
  }
}

void clearAll() {
  RewardLife.clear();
  RewardDoubleCash.clear();
  Reward50Cash.clear();
  RewardUnlock.clear();
  RandomReward.clear();
}

}  // namespace tw::rewards
