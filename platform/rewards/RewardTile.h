// RewardTile: a small tile showing one reward: its picture, its unit and, when 1 or more, its amount.
// The tile's root object carries its Button; the owner binds the press.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/rewards/RewardEntry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tw {

class RewardTile : public Behaviour {
  TW_CLASS(RewardTile, Behaviour)
 public:
  Ref<Text> textUnit;     // = none  shows the unit
  Ref<Text> textAmount;   // = none  shows the amount, empty below 1
  Ref<Image> imageReward; // = none  shows the picture

  RewardEntry reward;     // the entry shown; set by the owner before Refresh

  // Shows the entry (and, for a day tile, its day and state).
  virtual void Refresh();
};

}  // namespace tw
