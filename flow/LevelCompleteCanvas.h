// The level-complete screen: pays two random cash amounts when shown, doubles the sum for a rewarded video,
// and leads back to the menus.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/Text.h"

namespace tw {

class LevelCompleteCanvas : public Behaviour {
  TW_CLASS(LevelCompleteCanvas, Behaviour)
 public:
  Ref<Text> levelCashTxt;   // shows levelCash
  Ref<Text> EarnedCashTxt;  // shows EarnedCash
  Ref<Text> totalCash;      // shows totalCashSum

  // Draws two amounts of 100 to 999, shows them and their sum, and adds the sum to "Currency".
  void TotalCash();
  // RewardDoubleCash handler: doubles the sum, shows it and adds the doubled sum to "Currency".
  void DoubleXCash();
  // Asks the ad service for a double-cash video (reward type 2).
  void On2xRewardedVideo();
  void OnMainMenu();   // loads "MainMenu"
  void OnNextLevel();  // loads "LevelSelection"
  void OnRestart();    // loads "LevelSelection" as well

  void onStart() override;
  void onDisabled() override;

 private:
  int levelCash = 0;     // first amount
  int EarnedCash = 0;    // second amount
  int totalCashSum = 0;  // the screen's total; doubled by each double-cash reward
};

}  // namespace tw
