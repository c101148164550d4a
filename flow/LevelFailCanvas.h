// The game-over screen: back to the boot scene through the level run, any named scene, or a revive for a
// rewarded video.
#pragma once
#include <string>

#include "platform/core/Component.h"

namespace tw {

class LevelFailCanvas : public Behaviour {
  TW_CLASS(LevelFailCanvas, Behaviour)
 public:
  void OnMainMenu();                   // the level run's OnMainMenu (the boot scene)
  void OnRestart();                    // the level run's OnRestartGame (the boot scene)
  void LoadNextScn(std::string scene); // loads `scene` at once
  // Asks the ad service for a life video (reward type 1); the reward revives the player.
  void OnReviveVideo();

  void onStart() override;
  void onDisabled() override;

 private:
  // RewardLife handler: the level run's PlayerRevive.
  void ReviveForVideo();
};

}  // namespace tw
