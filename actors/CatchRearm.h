// CatchRearm: arms a hunter's catch zone again after a few seconds of play, so that a rider revived after a catch
// gets a head start and the hunter stays dangerous. The zone's relay switches its own object off when it catches
// (and nothing else switches it on); only time in play counts (the HUD shown, the clock running), so the fail
// delay, the game-over screen and a pause do not use up the head start. Once the level is won it keeps the zone
// off: nothing can lose a won level, and a catch would still say "Caught!".
#pragma once
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class CatchRearm : public Behaviour {
  TW_CLASS(CatchRearm, Behaviour)
 public:
  ObjectRef catchZone;    // default none; the catch trigger's object, off once it has caught
  float headStart = 3;    // = 3  seconds of play after which an off catch zone is on again; 0 to 60

  void onFrame() override;

 private:
  float offFor_ = 0;      // seconds of play the zone has been off
};

}  // namespace tw
