#include "progress/Money.h"

#include <algorithm>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"
#include "progress/ProgressKeys.h"

namespace tw::money {
namespace {
int clamped(int64_t v) {
  return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

int sum(int a, int b) { return clamped(int64_t(a) + int64_t(b)); }

int doubled(int a) { return clamped(int64_t(a) * 2); }

int addToBalance(int amount) {
  SettingsStore& store = Engine::get().store();
  int balance = sum(store.getInt(keys::Currency), amount);
  store.setInt(keys::Currency, balance);
  return balance;
}

}  // namespace tw::money
