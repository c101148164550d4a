#include "platform/ui/Button.h"

namespace tw {

TW_BIND(Button) {
  b.field("onClick", &Button::onClick);
  b.field("interactable", &Button::interactable);
  b.field("normalColor", &Button::normalColor);
  b.field("pressedColor", &Button::pressedColor);
  b.field("disabledColor", &Button::disabledColor);
  b.state("pressed", &Button::pressed_);
  b.method("Click", &Button::click);
}

Color Button::tint() const {
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

bool Button::click() {
  if (!canClick()) return false;
  onClick.invoke();
  return true;
}

}  // namespace tw
