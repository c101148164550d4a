// TimedRewards: the timed-reward clock. A claim is due when the countdown that started at the last claim has
// run out (at once on a fresh store). The moment the countdown runs from is kept under "TimedRewardsTime"
// (with "_N" for an instance N other than 0) in the stored text form of WallClock.h.
// The clock raises its initialised event in its first frame; after that its owner ticks it every frame.
// Its time never goes back: it keeps the latest wall-clock time it has seen (and at least the stored moment),
// so a device clock set backwards does not make a claim due again.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/rewards/ComponentEvent.h"
#include "platform/rewards/RewardEntry.h"
#include "platform/services/WallClock.h"

namespace tw {

class TimedRewards : public Behaviour {
  TW_CLASS(TimedRewards, Behaviour)
 public:
  std::vector<RewardEntry> rewards;  // = []     the rewards to choose from, index 0 first
  bool randomClaim = false;          // = false  a claim with several rewards picks one at random
  float countdownSeconds = 3600;     // = 3600   seconds from a claim to the next one [> 0]
  int instance = 0;                  // = 0      tells clocks apart in the store

  ComponentEvent<> onCanClaim;                           // the countdown reached zero (once per countdown)
  ComponentEvent<int> onClaimed;                         // a claim was recorded, with the reward's index
  ComponentEvent<bool, std::string> onInitialize;        // error flag, error text; once, in the first frame

  // Records a claim of reward `index` now and restarts the countdown at its full length.
  void Claim(int index);
  // Forgets the last claim (and its stored key), so a claim is due at once.
  void Reset();
  // Moves the clock to the wall clock's time (never back) and raises onCanClaim when a claim falls due.
  void Tick();

  WallSpan remaining() const;  // zero or less: a claim is due
  std::string formattedRemaining() const { return formatRemaining(remaining()); }
  int count() const { return int(rewards.size()); }
  const RewardEntry* reward(int index) const;
  bool initialised() const { return initialised_; }

  void onStart() override;
  void onFrame() override;

 private:
  std::string storeKey() const { return rewardKey("TimedRewardsTime", instance); }

  WallTime now_{};
  std::optional<WallTime> countdownFrom_;
  bool canClaimRaised_ = false;
  bool initialised_ = false;
};

}  // namespace tw
