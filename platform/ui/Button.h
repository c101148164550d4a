// Button: a widget that runs its click list when pressed (mouse, touch, or a scenario's click).
// The image on the same object is drawn tinted by the button's state colour: normal, pressed while held
// under the pointer, disabled while not interactable.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Math.h"

namespace tw {

class Button : public Behaviour {
  TW_CLASS(Button, Behaviour)
 public:
  EventList onClick;
  bool interactable = true;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Runs onClick when the button can be pressed; returns whether it could.
  bool click();
  bool canClick() const { return interactable && isActiveAndEnabled(); }

  // Held down under a pointer (set by the pointer handling).
  bool pressed() const { return pressed_; }
  void setPressed(bool on) { pressed_ = on; }
  // The colour the image on this object is multiplied by now.
  Color tint() const;

  void onDisabled() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

// Adds a call of `target`'s operation `operation` (with `arg`) to the end of the button's click list, as scene
// data would; false, after logging why, when the class has no such operation.
bool addClickCall(Button& button, Component& target, std::string_view operation, Arg arg = {});

}  // namespace tw
