// HealthBarHandler: the HUD's health bar. Every frame it fills its bar image with the player's health as a share
// of the player's capacity, so the HUD shows the rider's health honestly; the player is the one given, or else
// the scene's rider (its vitals, also while it sits switched off in a vehicle), looked up again once it is gone.
#pragma once
#include "actors/PlayerControls.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/Image.h"

namespace tw {

class HealthBarHandler : public Behaviour {
  TW_CLASS(HealthBarHandler, Behaviour)
 public:
  Ref<Image> healthBar;         // = none; the bar's image, filled from 0 (no health) to 1 (full)
  Ref<PlayerControls> player;   // = none; the player whose health the bar stands for; none: the scene's rider

  void onFrame() override;

  // The share of `capacity` that `health` is, within 0..1; a capacity of 0 or less reads as empty.
  static float share(float health, float capacity);

 private:
  float filler = 0;             // the share shown
};

}  // namespace tw
