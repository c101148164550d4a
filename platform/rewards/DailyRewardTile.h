// DailyRewardTile: a reward tile of the daily calendar, with its "Day {0}" label and one of three states.
// Available and claimed share one background colour, not yet available has another; a claimed day also shows
// its claimed mark.
#pragma once
#include "platform/rewards/RewardTile.h"

namespace tw {

enum class DailyRewardState { UnclaimedAvailable, UnclaimedUnavailable, Claimed };

class DailyRewardTile : public RewardTile {
  TW_CLASS(DailyRewardTile, RewardTile)
 public:
  Ref<Text> textDay;                               // = none  "Day {0}"
  Ref<Image> background;                           // = none  coloured by the state
  ObjectRef claimedMark;                           // = none  shown on a claimed day
  Color openColor{1, 0.85f, 0.35f, 1};             // available and claimed
  Color lockedColor{0.62f, 0.64f, 0.68f, 1};       // not yet available

  int day = 0;                                     // set by the owner
  DailyRewardState state = DailyRewardState::UnclaimedUnavailable;

  void Refresh() override;
};

}  // namespace tw
