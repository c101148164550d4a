// The rider screen: browse the riders one at a time, buy one, unlock one with ten rewarded videos, and select
// an owned one for the levels. Ownership and video counters live in the store under the rider's object name.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/Text.h"

namespace tw {

class AvatarSelection : public Behaviour {
  TW_CLASS(AvatarSelection, Behaviour)
 public:
  Ref<Text> currency;                  // shows the balance, every frame
  std::vector<ObjectRef> rider;        // the riders' display objects; each object's name is the rider's store name
  std::vector<ObjectRef> playerDetailTxt;  // one detail panel per rider, same order
  Ref<Text> priceTxt;                  // the shown rider's price
  std::vector<int> playerPrice;        // prices, same order as rider
  int playerIndex = 0;                 // = 0, the rider shown; its designer value is the rider shown first
  int unlockCounter = 0;               // = 0, working copy of the shown rider's video counter during a reward
  ObjectRef lockSign;                  // lock icon of a rider not owned
  ObjectRef unlockBtn;                 // watch-videos-to-unlock button
  Ref<Text> unlockCounterTxt;          // videos still needed
  ObjectRef buyBtn;
  ObjectRef selectBtn;                 // shown for an owned rider
  ObjectRef avatarPrice;               // the price tag
  ObjectRef outOfCash;                 // the not-enough-cash popup

  void OnLeftKey();   // the previous rider, wrapping from the first to the last
  void RightKey();    // the next rider, wrapping from the last to the first
  // Shows the lock, price, buy and video buttons for a rider not owned, the select button for an owned one.
  void CheckIfUnlock();
  // Buys the shown rider when the balance covers its price; otherwise shows outOfCash.
  void BuyPlayer();
  // Asks the ad service for a rider-unlock video (reward type 4).
  void WatchUnlockVideoAd();
  // RewardUnlock handler: one video fewer to go, or the rider owned when it was the last.
  void GetRewardUnlock();
  // Stores the shown rider as the one the levels spawn, then loads `scene`; a rider not owned is refused.
  void SelectPlayer(std::string scene);
  // Loads `scn` (the back button).
  void SelectScene(std::string scn);
  // Stores the shown rider as the one the levels spawn, when it is owned.
  void OnPlayerSelect();

  void onStart() override;
  void onFrame() override;
  void onDisabled() override;

 private:
  void showRider(int index);
  // The shown rider's object, or null (logged) when playerIndex is outside `rider`.
  SceneObject* shownRider() const;
  bool shownRiderOwned() const;
  bool storeSelection();
  void showBalance();
};

}  // namespace tw
