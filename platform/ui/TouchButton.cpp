/*
 * Merges a pointer hold and a timed click into one held state, which hold() passes to the input
 * only when it changes, so presses and releases stay paired. The click that ends a hold must reach
 * Press() before onFrame() sees the button up; otherwise the mark is cleared and the click counts
 * as a tap. Taps are timed on the real clock.
 */
#include "platform/ui/TouchButton.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace tw {

TW_BIND(TouchButton) {
  b.field("button", &TouchButton::button);
  b.field("key", &TouchButton::key);
  b.field("axis", &TouchButton::axis);
  b.field("value", &TouchButton::value);
  b.field("tapSeconds", &TouchButton::tapSeconds);
  b.method("Press", &TouchButton::Press);
}

Button* TouchButton::widget() const { return object().getComponent<Button>(); }

void TouchButton::Press() {
  if (pressedByPointer_) {  // the release of a hold: it already did its work
    pressedByPointer_ = false;
    return;
  }
  if (!button.empty()) Input::get().pressButton(button);
  tapUntil_ = Engine::get().clock().realTime() + tapSeconds;
  hold(true);
}

void TouchButton::hold(bool on) {
  if (on == holding_) return;
  holding_ = on;
  Input& in = Input::get();
  if (!key.empty()) on ? in.pressKey(key) : in.releaseKey(key);
  if (!axis.empty()) on ? in.holdAxis(axis, value) : in.releaseAxis(axis);
}

void TouchButton::onFrame() {
  Button* b = widget();
  bool down = b && b->pressed();
  // Only the first frame of a hold presses the input button.
  if (down && !pointerDown_) {
    if (!button.empty()) Input::get().pressButton(button);
    pressedByPointer_ = true;
  }
  if (!down && pointerDown_) pressedByPointer_ = false;  // released off the button: no click follows
  pointerDown_ = down;
  bool tapping = Engine::get().clock().realTime() < tapUntil_;
  hold(down || tapping);
}

void TouchButton::onDisabled() {
  hold(false);
  pointerDown_ = pressedByPointer_ = false;
  tapUntil_ = -1;
}

}  // namespace tw
