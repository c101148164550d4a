// RewardEntry: one reward of the timed clock or the daily calendar, as the designer lists it.
// Scene data: {"unit": "Coins", "amount": 100, "picture": "coin.png"}.
#pragma once
#include <string>

#include <optional>

#include "platform/core/Reflection.h"
#include "platform/services/WallClock.h"

namespace tw {

struct RewardEntry {
  TW_RECORD(RewardEntry)
  std::string unit;     // = ""  what is given ("Coins"); shown on the tile and in the result text
  int amount = 0;       // = 0   how much; an amount below 1 shows the unit alone
  std::string picture;  // = ""  picture under content/pictures ("" shows none)
};

// The keys the package keeps under: the base key, with "_" and the number appended when `instance` is not 0.
std::string rewardKey(std::string_view base, int instance);

// A moment stored under `key`: nothing when absent, and nothing (reported once per key) when the stored text is
// not an ISO 8601 date-time, so a damaged entry counts as never written.
std::optional<WallTime> readStoredTime(const std::string& key);
void writeStoredTime(const std::string& key, WallTime t);

}  // namespace tw
