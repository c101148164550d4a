/*
 * Holds the button's click and colour logic and lets code append calls to its click list. A click
 * runs the list only if canClick() agrees, whoever asks for it.
 */
#include "platform/ui/Button.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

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
  // Tested first, so a button disabled while held shows the disabled colour.
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

bool Button::click() {
  if (!canClick()) return false;
  onClick.invoke();
  return true;
}

bool addClickCall(Button& button, Component& target, std::string_view operation, Arg arg) {
  const ClassInfo& cls = target.classInfo();
  // The operation is looked up by name now, so a wrong name is reported here and nothing is added
  // to the list.
  const MethodInfo* method = cls.method(operation);
  if (!method) {
    log::error(button.object().path() + " Button: " + cls.name + " has no operation \"" + std::string(operation) + "\"");
    return false;
  }
  button.onClick.add({ObjectRef(&target.object()), &cls, method, std::move(arg)});
  return true;
}

}  // namespace tw
