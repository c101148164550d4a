// DailyRewardsInterface: the daily calendar panel, on the same object as its DailyRewards calendar. Its root
// (`canvas`) opens by itself when a day's reward is waiting (or always, with the calendar's keep-open flag),
// greets the player, and shows one tile a day: available, claimed or not yet available. After a claim it
// counts down to the next day's reward. The payment itself is IntegrationDailyRewards'.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/TimedSequence.h"
#include "platform/rewards/DailyRewardTile.h"
#include "platform/rewards/DailyRewards.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tw {

class DailyRewardsInterface : public Behaviour {
  TW_CLASS(DailyRewardsInterface, Behaviour)
 public:
  ObjectRef canvas;                    // = none   the whole panel; hidden when created
  ObjectTemplate dailyRewardTemplate;  // = none   a day tile
  bool isDebug = false;                // = false  shows the debug panel
  ObjectRef panelDebug;                // = none   debug, optional
  Ref<Button> buttonAdvanceDay;        // = none   debug, optional: one day on
  Ref<Button> buttonAdvanceHour;       // = none   debug, optional: one hour on
  Ref<Button> buttonReset;             // = none   debug, optional: forget every claim
  Ref<Button> buttonReloadScene;       // = none   debug, optional
  ObjectRef panelReward;               // = none   the result panel
  Ref<Text> textReward;                // = none   the result text
  Ref<Button> buttonCloseReward;       // = none   closes the result panel
  Ref<Image> imageReward;              // = none   the claimed reward's picture
  Ref<Button> buttonClaim;             // = none   claims today's reward
  Ref<Button> buttonClose;             // = none   closes the panel (shown while nothing is due)
  Ref<Button> buttonCloseWindow;       // = none   closes the panel
  Ref<Text> textTimeDue;               // = none   welcome text or time to the next reward
  Ref<GridLayoutGroup> dailyRewardsGroup;  // = none  parent of the day tiles

  void UpdateUI();
  void SnapToReward();
  void InitializeDailyRewardsUI();
  void CheckTimeDifference();
  void OnClaimPrize(int day);
  void OnInitialize(bool error, std::string errorMessage);
  TimedSequence TickTime();

  // The panel's buttons.
  void OnClaimClick();
  void OnCloseRewardClick();
  void OnCloseClick();
  void OnAdvanceDayClick();
  void OnAdvanceHourClick();
  void OnResetClick();
  void OnReloadSceneClick();

  void onCreated() override;
  void onEnabled() override;
  void onStart() override;
  void onDisabled() override;

 private:
  bool readyToClaim = false;
  std::vector<Ref<DailyRewardTile>> dailyRewardsUI;
  Ref<DailyRewards> dailyRewards;
};

}  // namespace tw
