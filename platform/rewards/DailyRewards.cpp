#include "platform/rewards/DailyRewards.h"

#include <algorithm>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace tw {

TW_BIND(DailyRewards) {
  b.field("rewards", &DailyRewards::rewards);
  b.field("keepOpen", &DailyRewards::keepOpen);
  b.field("instance", &DailyRewards::instance);
  b.state("availableReward", &DailyRewards::availableReward_);
  b.state("lastReward", &DailyRewards::lastReward_);
  b.state("initialised", &DailyRewards::initialised_);
  b.method("RefreshRewardsState", &DailyRewards::RefreshRewardsState);
  b.method("Claim", &DailyRewards::Claim);
  b.method("Reset", &DailyRewards::Reset);
  b.method("Tick", &DailyRewards::Tick);
  b.method("AddDebugHours", &DailyRewards::AddDebugHours);
}

namespace {
using std::chrono::hours;

// How far the debug hours may move the calendar either way: a thousand years, far past any test of it and far
// inside what the 100 ns ticks of a wall time can add. [Units: hours]
constexpr int64_t kMaxDebugHours = 24 * 366 * 1000;

hours clampedDebugHours(int64_t h) { return hours(std::clamp(h, -kMaxDebugHours, kMaxDebugHours)); }

std::map<int, Ref<DailyRewards>>& calendars() {
  static std::map<int, Ref<DailyRewards>> table;
  return table;
}
}  // namespace

DailyRewards* DailyRewards::GetInstance(int instance) {
  auto it = calendars().find(instance);
  return it == calendars().end() ? nullptr : it->second.get();
}

void DailyRewards::onCreated() {
  if (DailyRewards* other = GetInstance(instance); other && other != this)
    log::warning(object().path() + " DailyRewards: instance " + std::to_string(instance) + " is already " +
                 other->object().path() + "; this one takes its place");
  // The newest calendar with a number wins; the replaced one stays alive but can no longer be
  // looked up.
  calendars()[instance] = this;
}

void DailyRewards::onDestroyed() {
  // A calendar that was replaced must not remove its successor's entry.
  if (GetInstance(instance) == this) calendars().erase(instance);
}

void DailyRewards::onStart() {
  SettingsStore& store = Engine::get().store();
  lastRewardTime_ = readStoredTime(key("LastRewardTime"));
  storedLastReward_ = store.getInt(key("LastReward"));
  const int storedHours = store.getInt(key("DebugTime"));
  const hours debugHours = clampedDebugHours(storedHours);
  if (debugHours.count() != storedHours)
    log::warning(object().path() + " DailyRewards: the stored \"" + key("DebugTime") + "\" of " +
                 std::to_string(storedHours) + " hours moves the calendar past the " + std::to_string(kMaxDebugHours) +
                 " it may be moved; " + std::to_string(debugHours.count()) + " are used");
  debugTime_ = debugHours;
  now_ = WallClock::get().now();
  if (lastRewardTime_) now_ = std::max(now_, *lastRewardTime_ - debugTime_);
  RefreshRewardsState();
}

void DailyRewards::onFrame() {
  if (initialised_) return;
  initialised_ = true;
  onInitialize.raise(false, "");
}

void DailyRewards::Tick() { now_ = std::max(now_, WallClock::get().now()); }

void DailyRewards::RefreshRewardsState() {
  const int days = int(rewards.size());
  if (days == 0) {
    lastReward_ = availableReward_ = 0;
    return;
  }
  if (!lastRewardTime_ || storedLastReward_ <= 0) {
    lastReward_ = 0;
    availableReward_ = 1;
    return;
  }
  WallSpan since = now() - *lastRewardTime_;
  lastReward_ = std::min(storedLastReward_, days);
  availableReward_ = 0;
  // With seven days and day 3 claimed: after 10 hours nothing is due, after 30 day 4 is, after 50
  // day 1 is. With day 7 claimed, day 1 is due after 24 hours.
  if (since >= hours(48) || (since >= hours(24) && lastReward_ >= days)) {
    lastReward_ = 0;  // a missed day, or the run is complete: it starts again
    availableReward_ = 1;
  } else if (since >= hours(24)) {
    availableReward_ = lastReward_ + 1;
  }
}

void DailyRewards::Claim() {
  // Refreshed first, so the claim is judged by the current time and not by an older result.
  RefreshRewardsState();
  const int day = availableReward_;
  if (day == 0) {
    log::info(object().path() + " DailyRewards.Claim: no reward is due yet");
    return;
  }
  lastRewardTime_ = now();
  storedLastReward_ = day;
  writeStoredTime(key("LastRewardTime"), *lastRewardTime_);
  Engine::get().store().setInt(key("LastReward"), day);
  // The claim is now zero hours old, so no day is available; handlers of the event see that state,
  // and claiming again from one pays nothing.
  RefreshRewardsState();
  onClaimPrize.raise(day);
}

void DailyRewards::Reset() {
  SettingsStore& store = Engine::get().store();
  for (const char* base : {"LastRewardTime", "LastReward", "DebugTime"}) store.remove(key(base));
  lastRewardTime_.reset();
  storedLastReward_ = 0;
  debugTime_ = {};
  RefreshRewardsState();
}

void DailyRewards::setDebugTime(WallSpan span) {
  debugTime_ = clampedDebugHours(std::chrono::duration_cast<hours>(span).count());
  Engine::get().store().setInt(key("DebugTime"), int(std::chrono::duration_cast<hours>(span).count()));
}

void DailyRewards::AddDebugHours(int h) {
  // Added in hours, so the sum cannot overflow before it is clamped.
  setDebugTime(clampedDebugHours(std::chrono::duration_cast<hours>(debugTime_).count() + int64_t(h)));
}

WallSpan DailyRewards::timeLeft() const {
  if (!lastRewardTime_ || storedLastReward_ <= 0) return WallSpan::zero();
  // Negative once the 24 hours have passed, and it keeps falling until the next claim.
  return *lastRewardTime_ + hours(24) - now();
}

const RewardEntry* DailyRewards::rewardForDay(int day) const {
  return day >= 1 && day <= int(rewards.size()) ? &rewards[size_t(day - 1)] : nullptr;
}

}  // namespace tw
