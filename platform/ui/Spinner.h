// Spinner: turns its widget about the screen's normal on real time, so a screen that waits (loading) shows it
// is working even while the game clock is frozen.
#pragma once
#include "platform/core/Component.h"

namespace tw {

class Spinner : public Behaviour {
  TW_CLASS(Spinner, Behaviour)
 public:
  float degreesPerSecond = 270;  // = 270: anticlockwise on screen; negative turns clockwise

  void onFrame() override;
};

}  // namespace tw
