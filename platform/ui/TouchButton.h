// TouchButton: an on-screen control that feeds the game's input like a key (the HUD's pedals, jump, crouch,
// enter/exit). It reads the Button on its object: while a finger or the mouse holds the button, the `key` is
// held and the `axis` held at `value`; the moment it goes down, the input `button` is pressed for one frame.
// Press() (bind it to the Button's onClick) serves a click that came without a hold (a scenario or the
// autopilot): the input button is pressed, the key and axis are held for `tapSeconds`.
#pragma once
#include <string>

#include "platform/core/Component.h"

namespace tw {

class Button;

class TouchButton : public Behaviour {
  TW_CLASS(TouchButton, Behaviour)
 public:
  std::string button;        // input button pressed when it goes down ("Jump", "Enter"); default none
  std::string key;           // key held while it is held ("C"); default none
  std::string axis;          // input axis held while it is held ("Vertical"); default none
  float value = 1;           // the axis value, -1 to 1; default 1
  float tapSeconds = 0.3f;   // how long a click without a hold holds the key and axis; default 0.3

  bool held() const { return holding_; }
  void Press();
  void onFrame() override;
  void onDisabled() override;

 private:
  void hold(bool on);
  Button* widget() const;
  bool holding_ = false;     // the key and axis are held by this control
  bool pointerDown_ = false; // a pointer held it last frame
  bool pressedByPointer_ = false;  // this hold already pressed the input button; its release click does not
  double tapUntil_ = -1;     // real time until which a click keeps holding
};

}  // namespace tw
