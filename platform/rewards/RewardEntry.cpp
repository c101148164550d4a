/*
 * Holds what the reward clocks share: the bound reward record, the naming of store keys per
 * instance, and claim times kept as ISO 8601 text.
 */
#include "platform/rewards/RewardEntry.h"

#include "platform/core/Engine.h"

namespace tw {

TW_BIND_RECORD(RewardEntry) {
  b.field("unit", &RewardEntry::unit);
  b.field("amount", &RewardEntry::amount);
  b.field("picture", &RewardEntry::picture);
}

std::string rewardKey(std::string_view base, int instance) {
  std::string key(base);
  // Instance 0 keeps the bare name: "LastReward" stays as it is, while instance 2 uses
  // "LastReward_2".
  if (instance != 0) {
    key += '_';  // appended apart: GCC 12's -Wrestrict misfires on "_" + std::to_string(...) at -O3
    key += std::to_string(instance);
  }
  return key;
}

std::optional<WallTime> readStoredTime(const std::string& key) {
  SettingsStore& store = Engine::get().store();
  if (!store.has(key)) return std::nullopt;
  std::string text = store.getText(key);
  auto t = parseIso8601(text);
  // Unreadable text gives the caller the same empty result as a missing key, but is reported.
  if (!t) Engine::get().reportOnce("reward-time:" + key, "Stored reward time \"" + key + "\" is not a date-time (\"" + text + "\"); it counts as absent");
  return t;
}

void writeStoredTime(const std::string& key, WallTime t) { Engine::get().store().setText(key, formatIso8601(t)); }

}  // namespace tw
