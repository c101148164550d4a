// DailyRewards: the daily-reward calendar, one reward a day for a run of days.
// Day rules: on a fresh store day 1 is available. After day d is claimed, day d + 1 becomes available 24 hours
// after that claim; when 48 hours or more pass after a claim without a new one, the run starts again at day 1;
// after the last day it starts again at day 1.
// Stored (with "_N" for an instance N other than 0): "LastRewardTime" (the last claim, text form of
// WallClock.h), "LastReward" (the day claimed last) and "DebugTime" (the debug offset in whole hours).
// Calendars are kept by instance number; number 0 is reachable from anywhere. Like the timed clock it raises
// its initialised event in its first frame, is ticked by its owner, and its time never goes back.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/rewards/ComponentEvent.h"
#include "platform/rewards/RewardEntry.h"
#include "platform/services/WallClock.h"

namespace tw {

class DailyRewards : public Behaviour {
  TW_CLASS(DailyRewards, Behaviour)
 public:
  std::vector<RewardEntry> rewards;  // = []     one reward per day, day 1 first
  bool keepOpen = false;             // = false  the panel opens even with nothing due and stays open after a claim
  int instance = 0;                  // = 0      tells calendars apart in the store and in GetInstance

  ComponentEvent<int> onClaimPrize;                  // a day was claimed, with its number
  ComponentEvent<bool, std::string> onInitialize;    // error flag, error text; once, in the first frame

  // The live calendar with this instance number, or null.
  static DailyRewards* GetInstance(int instance = 0);

  // Recomputes the available and last claimed days from the stored claim and the calendar's time.
  void RefreshRewardsState();
  // Claims the available day (nothing when none is) and raises onClaimPrize with it.
  void Claim();
  // Forgets every claim and the debug offset, and deletes the stored keys.
  void Reset();
  // Moves the calendar to the wall clock's time (never back).
  void Tick();
  // Debug: moves the calendar's clock on by whole hours (kept under "DebugTime").
  void AddDebugHours(int hours);

  int availableReward() const { return availableReward_; }  // the day that can be claimed now; 0 when none
  int lastReward() const { return lastReward_; }            // the day claimed last (0 once the run restarts)
  WallSpan debugTime() const { return debugTime_; }
  void setDebugTime(WallSpan span);
  void setLastRewardTime(WallTime t) { lastRewardTime_ = t; }
  // Time until the next day's reward; zero or less when one is due.
  WallSpan timeLeft() const;
  std::string formattedTime(WallSpan span) const { return formatRemaining(span); }
  // The reward of day `day` (from 1), or null.
  const RewardEntry* rewardForDay(int day) const;
  WallTime now() const { return now_ + debugTime_; }
  bool initialised() const { return initialised_; }

  void onCreated() override;
  void onStart() override;
  void onFrame() override;
  void onDestroyed() override;

 private:
  std::string key(std::string_view base) const { return rewardKey(base, instance); }

  std::optional<WallTime> lastRewardTime_;
  int storedLastReward_ = 0;  // the day of the stored claim
  int lastReward_ = 0;
  int availableReward_ = 0;
  WallSpan debugTime_{};
  WallTime now_{};
  bool initialised_ = false;
};

}  // namespace tw
