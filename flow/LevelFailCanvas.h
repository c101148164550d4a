// The game-over screen: back to the boot scene through the level run, any named scene, or a revive for a
// rewarded video. A level its mission lost because the time budget ran out offers no revive: nothing gives the
// countdown time back, so a revived level could no longer be lost on time.
#pragma once
#include <string>

#include "flow/MissionManager.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class LevelFailCanvas : public Behaviour {
  TW_CLASS(LevelFailCanvas, Behaviour)
 public:
  ObjectRef reviveButton;  // default none; shown while the screen is up only when a revive can go on
  ObjectRef timeUpNote;    // default none; shown in its place when the level was lost because the time ran out

  void OnMainMenu();                   // the level run's OnMainMenu (the boot scene)
  void OnRestart();                    // the level run's OnRestartGame (the boot scene)
  void LoadNextScn(std::string scene); // loads `scene` at once
  // Asks the ad service for a life video (reward type 1); the reward revives the player. Not after the time ran out.
  void OnReviveVideo();

  void onStart() override;
  // While the screen is shown: reviveButton active only when a revive can go on, timeUpNote otherwise. After the frame's sequences,
  // so the frame the level run shows the screen already has it right.
  void onAfterFrame() override;
  void onDisabled() override;

 private:
  // RewardLife handler: the level run's PlayerRevive.
  void ReviveForVideo();
  // The level's mission lost it on time, and a revive would give it none back.
  bool timeRanOut();
  // Says so when the level was lost on time, for `step` (which then does nothing).
  bool refusedForTime(const char* step);
  // The playing variant's mission, looked up again only once it is gone: the screen asks every frame it shows.
  Ref<MissionManager> mission_;
};

}  // namespace tw
