// The one way the reward panels add to the stored balance ("Currency"): a read followed by a write.
#pragma once
#include "flow/ProgressKeys.h"
#include "platform/core/Engine.h"

namespace tw {

inline void addRewardCash(int amount) {
  SettingsStore& store = Engine::get().store();
  store.setInt(keys::Currency, store.getInt(keys::Currency, 0) + amount);
}

}  // namespace tw
