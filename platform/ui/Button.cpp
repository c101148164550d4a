#include "platform/ui/Button.h"

namespace tw {

TW_BIND(Button) {
  b.field("onClick", &Button::onClick);
  b.field("interactable", &Button::interactable);
  b.field("normalColor", &Button::normalColor);
  b.field("pressedColor", &Button::pressedColor);
  b.field("disabledColor", &Button::disabledColor);
  b.method("Click", &Button::click);
}

bool Button::click() {
  if (!canClick()) return false;
  onClick.invoke();
  return true;
}

}  // namespace tw
