/*
 * Each frame the stick either turns the pointer's place into a deflection and holds the axes with
 * it, or lets go of whatever it held. Losing the button, its permission to be clicked, the canvas
 * or the pointer all lead to the same release(). holding_ ensures that axes are released only
 * after this stick has held them.
 */
#include "platform/ui/TouchStick.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace tw {

TW_BIND(TouchStick) {
  b.field("horizontal", &TouchStick::horizontal);
  b.field("vertical", &TouchStick::vertical);
  b.field("knob", &TouchStick::knob);
  b.field("radius", &TouchStick::radius);
  b.field("deadZone", &TouchStick::deadZone);
}

void TouchStick::onFrame() {
  auto* button = object().getComponent<Button>();
  auto* rect = object().getComponent<RectTransform>();
  Canvas* canvas = nullptr;
  for (SceneObject* o = &object(); o && !canvas; o = o->parent()) canvas = o->getComponent<Canvas>();
  Vec2 screen;
  if (!button || !rect || !canvas || !button->canClick() ||
      !Engine::get().system<UiSystem>().pointer().heldOn(*button, screen)) {
    release();
    return;
  }
  Rect r = rect->rectInCanvas();
  float reach = radius > 0 ? radius : r.width / 2;
  Vec2 offset = (ui::screenToCanvas(*canvas, screen) - r.center()) * (1 / std::max(reach, 1.0f));
  // With a stick 200 wide and radius 0 the reach is 100: a thumb 50 to the right gives 0.5, and
  // one 300 away is cut to length 1 in the same direction.
  if (offset.length() > 1) offset = offset * (1 / offset.length());
  // Inside the dead zone the axes are still held, at 0, and the knob sits at the centre.
  if (offset.length() < deadZone) offset = {};
  deflection_ = offset;
  holding_ = true;
  Input& in = Input::get();
  if (!horizontal.empty()) in.holdAxis(horizontal, offset.x);
  if (!vertical.empty()) in.holdAxis(vertical, offset.y);
  if (SceneObject* k = knob.get())
    if (auto* kr = k->getComponent<RectTransform>()) kr->anchoredPosition = offset * reach;
}

void TouchStick::release() {
  if (!holding_) return;
  holding_ = false;
  deflection_ = {};
  Input& in = Input::get();
  if (!horizontal.empty()) in.releaseAxis(horizontal);
  if (!vertical.empty()) in.releaseAxis(vertical);
  if (SceneObject* k = knob.get())
    if (auto* kr = k->getComponent<RectTransform>()) kr->anchoredPosition = {};
}

void TouchStick::onDisabled() { release(); }

}  // namespace tw
