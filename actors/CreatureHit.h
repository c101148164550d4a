// CreatureHit: what a creature's hit on the level's bus costs. A designer binds Hit to the creature's bite
// trigger; each hit takes `timeCost` seconds off the rider's countdown (the rider's PlayerControls, seated or on
// foot), and none counts within `cooldown` seconds of the last (one bite, however many contacts). A hit that leaves no time makes the countdown run out on its next step, so the level is lost on time as
// it would be by the clock. Nothing happens outside play (the HUD hidden: failing, won, or no level run).
#pragma once
#include "platform/core/Component.h"

namespace tw {

class CreatureHit : public Behaviour {
  TW_CLASS(CreatureHit, Behaviour)
 public:
  float timeCost = 5;  // = 5  seconds off the rider's countdown per hit; 0 to 60
  float cooldown = 3;  // = 3  seconds of game time after a hit in which further hits cost nothing

  void Hit();

 private:
  double lastHit_ = -1e9;  // game time of the last hit that cost time
};

}  // namespace tw
