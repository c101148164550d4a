// The settings-store keys the game keeps its progress under. Every reader and writer uses these names, so a
// key is spelt once. All values are integers; every reader treats an absent key as 0.
#pragma once
#include <string>
#include <string_view>

namespace tw::keys {

inline constexpr std::string_view Currency = "Currency";                      // cash balance, any int
inline constexpr std::string_view LevelUnlocked = "LevelUnlocked";            // newest playable level, 0 to 5
inline constexpr std::string_view SelectedSceneIndex = "SelectedSceneIndex";  // level scene the loading screen loads, 1 to 20
inline constexpr std::string_view SelectedPlayerCarIndex = "SelectedPlayerCarIndex";  // rider template a level spawns
inline constexpr std::string_view SelectedModeIndex = "SelectedModeIndex";    // the last mode button pressed
inline constexpr std::string_view Help = "Help";                              // 1 once the first level run has started
inline constexpr std::string_view TriggerCounter = "TriggerCounter";          // progress triggers passed in this scene
inline constexpr std::string_view TenDropsCounter = "10DropsCounter";         // drop-offs over all runs, 0 to 10
inline constexpr std::string_view TenDropsAvaiable = "10DropsAvaiable";       // 1 once drop-offs reached 10
inline constexpr std::string_view TenPicksCounter = "10PicksCounter";         // pick-ups over all runs, 0 and up
inline constexpr std::string_view TenPicksAvaiable = "10PicksAvaiable";       // 1 once pick-ups reached 10
inline constexpr std::string_view FaceBook = "FaceBook";                      // 1 after a successful social login
inline constexpr std::string_view StartingCashGiven = "StartingCashGiven";    // 1 once the rider screen paid the start

// Rider keys: the rider's scene-object name followed directly by the suffix, no separator.
inline constexpr std::string_view OwnedSuffix = "Owned";                            // 1 (exactly) when owned
inline constexpr std::string_view PlayerUnlockCounterSuffix = "PlayerUnlockCounter";  // videos still needed, 0 = not set up

inline std::string riderOwned(std::string_view riderName) {
  return std::string(riderName) + std::string(OwnedSuffix);
}
inline std::string riderUnlockCounter(std::string_view riderName) {
  return std::string(riderName) + std::string(PlayerUnlockCounterSuffix);
}

}  // namespace tw::keys
