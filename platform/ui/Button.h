// Button: a widget that runs its click list when pressed (mouse, touch, or a scenario's click).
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
};

}  // namespace tw
