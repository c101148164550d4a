// HealthBarHandler: the HUD's holder of the health bar and the player it belongs to. It keeps the references
// for designers and does nothing itself: no part of the game fills the bar.
#pragma once
#include "actors/PlayerControls.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/Image.h"

namespace tw {

class HealthBarHandler : public Behaviour {
  TW_CLASS(HealthBarHandler, Behaviour)
 public:
  Ref<Image> healthBar;         // = none; the bar's image
  Ref<PlayerControls> player;   // = none; the player whose health the bar stands for

 private:
  float filler = 0;
};

}  // namespace tw
