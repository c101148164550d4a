// TimeLeftLabel: the HUD's countdown: the time budget the walking player has left, as minutes and seconds
// ("2:05"), in the Text on the same object; red in the last 30 seconds; empty while no player is there.
#pragma once
#include "actors/PlayerControls.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class TimeLeftLabel : public Behaviour {
  TW_CLASS(TimeLeftLabel, Behaviour)
 public:
  float warnBelow = 30;  // seconds left from which the label turns red; default 30

  void onFrame() override;

 private:
  // The player's vitals, looked up again only once they are gone: a whole-scene search every frame costs more
  // than the rest of the HUD's logic.
  Ref<PlayerControls> vitals;
};

}  // namespace tw
