// NextStopMarker: the arrow that floats over the player (or the bus being driven) and points at where to go
// next: the nearest stop of the running level variant with a pick-up or drop-off still pending, else the
// variant's goal. It hides while there is nowhere to go (the goal reached) or no one to guide.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class NextStopMarker : public Behaviour {
  TW_CLASS(NextStopMarker, Behaviour)
 public:
  ObjectRef levels;          // the object holding the level variants ("Levels"); default none
  ObjectRef arrow;           // the arrow drawn (a child of this object); default none
  float height = 4;          // units above the player's origin; default 4 (a bus's roof is about 3)
  float vehicleHeight = 5;   // units above a driven vehicle's origin; default 5

  // Where the arrow points now, or null.
  SceneObject* target() const;
  void onAfterFrame() override;
};

}  // namespace tw
