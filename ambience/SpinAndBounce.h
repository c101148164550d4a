// SpinAndBounce: turns a pickup about its own up axis and bobs it up and down.
// The bob adds a per-frame offset along the up axis (not a position), so its travel depends on the frame rate
// and it keeps drifting while the world is frozen (game time stands still, the offset does not vanish).
#pragma once
#include "platform/core/Component.h"

namespace tw {

class SpinAndBounce : public Behaviour {
  TW_CLASS(SpinAndBounce, Behaviour)
 public:
  float spinRate = 0;         // = 0 degrees per second about the object's own up axis
  float bounceAmount = 0.25f; // = 0.25; bob strength, each frame's step is bounceAmount / 100 units at most
  float bounceSpeed = 3;      // = 3 radians per second; angular frequency of the bob

  void onFrame() override;
};

}  // namespace tw
