/*
 * Runs a claim countdown from a stored moment: onStart loads that moment, Tick advances now_ and
 * raises onCanClaim, and Claim or Reset changes the start and arms the event again. Remaining time
 * is measured against now_, not the live wall clock, so it stands still between ticks.
 */
#include "platform/rewards/TimedRewards.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace tw {

TW_BIND(TimedRewards) {
  b.field("rewards", &TimedRewards::rewards);
  b.field("randomClaim", &TimedRewards::randomClaim);
  b.field("countdownSeconds", &TimedRewards::countdownSeconds);
  b.field("instance", &TimedRewards::instance);
  b.state("canClaimRaised", &TimedRewards::canClaimRaised_);
  b.state("initialised", &TimedRewards::initialised_);
  b.method("Claim", &TimedRewards::Claim);
  b.method("Reset", &TimedRewards::Reset);
  b.method("Tick", &TimedRewards::Tick);
}

void TimedRewards::onStart() {
  countdownFrom_ = readStoredTime(storeKey());
  now_ = WallClock::get().now();
  // A stored moment ahead of the wall clock lifts now_ to it, so the wait never starts longer than
  // countdownSeconds.
  if (countdownFrom_) now_ = std::max(now_, *countdownFrom_);
}

void TimedRewards::onFrame() {
  if (initialised_) return;
  initialised_ = true;
  onInitialize.raise(false, "");
}

void TimedRewards::Tick() {
  now_ = std::max(now_, WallClock::get().now());
  if (remaining().count() <= 0 && !canClaimRaised_) {
    // Set before raising, so a handler that calls Claim can clear it again.
    canClaimRaised_ = true;
    onCanClaim.raise();
  }
}

WallSpan TimedRewards::remaining() const {
  if (!countdownFrom_) return WallSpan::zero();
  // With countdownSeconds 3600 and a claim 600 seconds before now_, 3000 seconds remain.
  return *countdownFrom_ + wallSeconds(countdownSeconds) - now_;
}

const RewardEntry* TimedRewards::reward(int index) const {
  return index >= 0 && index < count() ? &rewards[size_t(index)] : nullptr;
}

void TimedRewards::Claim(int index) {
  if (!reward(index)) {
    log::warning(object().path() + " TimedRewards.Claim: no reward " + std::to_string(index) + " (" +
                 std::to_string(count()) + " listed)");
    return;
  }
  countdownFrom_ = now_;
  writeStoredTime(storeKey(), now_);
  canClaimRaised_ = false;
  onClaimed.raise(index);
}

void TimedRewards::Reset() {
  countdownFrom_.reset();
  Engine::get().store().remove(storeKey());
  canClaimRaised_ = false;
}

}  // namespace tw
