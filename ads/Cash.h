// The one way the reward panels change cash: additions to the stored balance ("Currency") and doublings of a
// reward, both held within the int range instead of wrapping round.
#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

#include "flow/ProgressKeys.h"
#include "platform/core/Engine.h"

namespace tw {

inline int clampedToInt(int64_t v) {
  return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

inline int doubledReward(int amount) { return clampedToInt(int64_t(amount) * 2); }

inline void addRewardCash(int amount) {
  SettingsStore& store = Engine::get().store();
  store.setInt(keys::Currency, clampedToInt(int64_t(store.getInt(keys::Currency, 0)) + amount));
}

}  // namespace tw
