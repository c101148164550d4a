// The first level's opening: plays the crash intro, and holds the start-of-play list that the intro's last
// moment (or the screen-fade relay) invokes.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class Level_1_Handler : public Behaviour {
  TW_CLASS(Level_1_Handler, Behaviour)
 public:
  // The first level's handler; empty when none lives.
  static inline InstanceSlot<Level_1_Handler> instance;

  EventList OnStartGamePlay;  // what starts the mission once the intro is over; empty calls nothing
  ObjectRef crashAnim;        // the crash animation, activated at start

  // Invokes OnStartGamePlay.
  void StartGamePlay();

  void onStart() override;
  void onDestroyed() override;
};

}  // namespace tw
