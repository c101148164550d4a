// TouchStick: the HUD's thumb stick. While a finger or the mouse that pressed the Button on its object is held
// down, the pointer's offset from the stick's centre, over `radius`, holds the `horizontal` and `vertical`
// input axes (right and up positive, the length at most 1) and moves the `knob` with it; letting go releases
// the axes (the keyboard has them again) and centres the knob.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class TouchStick : public Behaviour {
  TW_CLASS(TouchStick, Behaviour)
 public:
  std::string horizontal = "Horizontal";  // axis for left and right; empty for none; default "Horizontal"
  std::string vertical = "Vertical";      // axis for up and down; empty for none; default "Vertical"
  ObjectRef knob;                         // a widget inside the stick that follows the thumb; default none
  float radius = 0;                       // canvas units to full deflection; default 0: half the stick's width
  float deadZone = 0.12f;                 // deflections below this read as 0; default 0.12

  Vec2 deflection() const { return deflection_; }
  void onFrame() override;
  void onDisabled() override;

 private:
  void release();
  Vec2 deflection_;
  bool holding_ = false;
};

}  // namespace tw
