// TimedRewardsInterface: the timed reward panel, on the same object as its TimedRewards clock. It shows the
// countdown ("Time Duration: hh:mm:ss") and, once it runs out, "Reward Ready!" and the claim button. A claim
// pays the chosen reward (the only one, a random one, or the tile the player picks from the list) into the
// balance. Two rewarded videos help: one skips the wait (a random reward at once), one doubles the reward just
// claimed. The per-frame countdown starts once the clock is initialised and stops when the panel is disabled;
// the video rewards are subscribed at start and dropped when it is disabled.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/TimedSequence.h"
#include "platform/rewards/RewardTile.h"
#include "platform/rewards/TimedRewards.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace tw {

class TimedRewardsInterface : public Behaviour {
  TW_CLASS(TimedRewardsInterface, Behaviour)
 public:
  bool isDebug = false;             // = false  keeps the debug panel visible
  ObjectRef panelDebug;             // = none   the debug panel, hidden when created unless isDebug
  Ref<Button> buttonReset;          // = none   debug, optional: reset the clock
  Ref<Button> buttonReloadScene;    // = none   debug, optional: reload the scene
  Ref<Button> buttonClaim;          // = none   claims the due reward
  Ref<Text> textInfo;               // = none   countdown or ready text
  ObjectRef panelReward;            // = none   the result panel
  Ref<Text> textReward;             // = none   the result text
  Ref<Button> buttonCloseReward;    // = none   closes the result panel
  Ref<Image> imageRewardMessage;    // = none   the claimed reward's picture
  ObjectRef panelAvailableRewards;  // = none   the list of rewards to pick from
  ObjectTemplate rewardTemplate;    // = none   a reward tile (the tile's root carries its Button)
  Ref<Button> buttonCloseAvailable; // = none   closes the list
  Ref<GridLayoutGroup> rewardsGroup;// = none   parent of the tiles
  Ref<ScrollRect> scrollRect;       // = none   holds the list; nothing reads it
  int rewardMoney = 0;              // = 0      amount of the last claimed reward; doubled by the double reward
  ObjectRef watchVideoBtn;          // = none   the skip-the-wait video button
  ObjectRef doubleXrewardBtn;       // = none   the double-reward video button
  ObjectRef giftPanel;              // = none   a gift picture, hidden at a claim

  void WatchVideoforDoubleReward();
  void GetDoubleReward();
  void WatchVideoBypassTime();
  void GetByPassReward();
  void ClaimReward(int index);
  void OnCanClaim();
  void OnInitialize(bool error, std::string errorMessage);
  void UpdateTextInfo();
  void InitializeAvailableRewardsUI();
  // Tile `index` pressed: closes the list and claims that reward.
  void OnClickReward(int index);
  TimedSequence TickTime();

  // The panel's buttons.
  void OnClaimClick();
  void OnCloseAvailableClick();
  void OnCloseRewardClick();
  void OnResetClick();
  void OnReloadSceneClick();

  void onCreated() override;
  void onEnabled() override;
  void onStart() override;
  void onDisabled() override;

 private:

  Ref<TimedRewards> timedRewards;
  std::vector<Ref<RewardTile>> rewardsUI;
};

}  // namespace tw
