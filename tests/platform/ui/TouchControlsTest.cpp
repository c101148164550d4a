// The HUD's touch controls feeding the input: buttons held by a finger or clicked, and the thumb stick.
#include <gtest/gtest.h>

#include "platform/core/WindowEvents.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchStick.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/ui/UiTestKit.h"

namespace tw {
namespace {

// Shared scene for these tests. The engine is declared first because members initialise in
// declaration order and the canvas is built from it.
struct Controls {
  Engine engine;
  SceneObject* canvas = test::makeCanvas(engine);
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }
  // Builds a 200 x 100 control at the canvas centre and hands back its TouchButton; tests reach
  // the Button beside it through object().
  TouchButton* control(const char* name) {
    SceneObject* o = test::makeWidget(engine, canvas, name, {0, 0}, {200, 100});
    o->addComponent<Image>();
    o->addComponent<Button>();
    return o->addComponent<TouchButton>();
  }
};

TEST(TouchButton, HoldingAPedalHoldsItsAxisUntilLetGo) {
  Controls c;
  TouchButton* gas = c.control("Gas");
  gas->axis = "Vertical";
  gas->value = 1;
  auto* b = gas->object().getComponent<Button>();
  // The hold is set straight on the Button, with no pointer event, so the test covers just the
  // step from pressed state to axis.
  b->setPressed(true);
  c.frames(30);
  EXPECT_FLOAT_EQ(Input::get().axis("Vertical"), 1);
  b->setPressed(false);
  c.frames(2);
  EXPECT_FLOAT_EQ(Input::get().axis("Vertical"), 0);
}

TEST(TouchButton, AClickWithoutAHoldTapsTheKeyForAMoment) {
  Controls c;
  TouchButton* crouch = c.control("Crouch");
  crouch->key = "C";
  crouch->Press();
  // Three frames are 0.05 s, still within the tap; the 30 after them bring it to 0.55 s, by which
  // time the key is up.
  c.frames(3);
  EXPECT_TRUE(Input::get().keyHeld("C"));
  c.frames(30);
  EXPECT_FALSE(Input::get().keyHeld("C"));
}

TEST(TouchButton, AHoldPressesTheButtonOnceAndItsReleaseClickAddsNothing) {
  Controls c;
  TouchButton* jump = c.control("Jump");
  jump->button = "Jump";
  auto* b = jump->object().getComponent<Button>();
  int downs = 0;
  b->setPressed(true);
  for (int i = 0; i < 10; ++i) {
    c.frames(1);
    // buttonDown adds 1 for a frame in which the press begins, so downs counts presses rather than
    // frames held.
    downs += Input::get().buttonDown("Jump");
  }
  b->setPressed(false);
  jump->Press();  // the click that the release over the button makes
  for (int i = 0; i < 10; ++i) {
    c.frames(1);
    downs += Input::get().buttonDown("Jump");
  }
  EXPECT_EQ(downs, 1);
  jump->Press();  // a plain click later presses again
  c.frames(1);
  EXPECT_TRUE(Input::get().buttonDown("Jump"));
}

TEST(TouchStick, TheThumbsOffsetHoldsBothAxesAndLettingGoReleasesThem) {
  Controls c;
  // A 300-unit stick at the screen's centre (960, 540 in pixels, y down for events).
  SceneObject* stick = test::makeWidget(c.engine, c.canvas, "Stick", {0, 0}, {300, 300});
  stick->addComponent<Image>();
  stick->addComponent<Button>();
  SceneObject* knob = test::makeWidget(c.engine, stick, "Knob", {0, 0}, {100, 100});
  auto* s = stick->addComponent<TouchStick>();
  s->knob = knob;
  SDL_Event down = test::mouseEvent(SDL_MOUSEBUTTONDOWN, 960, 540);
  window_events::dispatch(&down);
  // The offset is (75, 300) with y turned up, or (0.5, 2) in radii. Its length of about 2.06 is
  // cut to 1 in the same direction, giving roughly (0.24, 0.97); hence y above 0.9 and a knob
  // about 145.5 units up.
  SDL_Event move = test::mouseEvent(SDL_MOUSEMOTION, 960 + 75, 540 - 300);  // half right, far up: off the rim
  window_events::dispatch(&move);
  c.frames(1);
  Vec2 d = s->deflection();
  EXPECT_NEAR(d.length(), 1, 1e-3);
  EXPECT_GT(d.y, 0.9f);
  EXPECT_NEAR(Input::get().axis("Horizontal"), d.x, 1e-4);
  EXPECT_NEAR(Input::get().axis("Vertical"), d.y, 1e-4);
  EXPECT_NEAR(knob->getComponent<RectTransform>()->anchoredPosition.y, 150 * d.y, 1e-2);
  SDL_Event up = test::mouseEvent(SDL_MOUSEBUTTONUP, 960 + 75, 540 - 300);
  window_events::dispatch(&up);
  c.frames(1);
  EXPECT_FLOAT_EQ(Input::get().axis("Vertical"), 0);
  EXPECT_EQ(knob->getComponent<RectTransform>()->anchoredPosition, (Vec2{0, 0}));
}

class ShortcutCount : public Behaviour {
  TW_CLASS(ShortcutCount, Behaviour)
 public:
  int clicks = 0;
  void Count() { ++clicks; }
};
TW_BIND(ShortcutCount) { b.method("Count", &ShortcutCount::Count); }

TEST(KeyShortcut, OneKeyClicksOnlyTheFirstOfTwoButtonsInAFrame) {
  Controls c;
  auto* counter = c.engine.createObject("Counter")->addComponent<ShortcutCount>();
  // Both buttons report to one counter, so a key press that reached both in the same frame would
  // show as 2 clicks. The shortcuts keep their default key, which Escape answers.
  for (const char* name : {"Pause", "Resume"}) {
    Button* b = c.control(name)->object().getComponent<Button>();
    b->object().addComponent<KeyShortcut>();
    EventEntry e;
    e.target = &counter->object();
    e.cls = &ShortcutCount::staticClass();
    e.method = ShortcutCount::staticClass().method("Count");
    b->onClick.add(e);
  }
  Input::get().tapKey("Escape");
  c.frames(1);
  EXPECT_EQ(counter->clicks, 1);
  // More frames without a new tap must add nothing: one tap is worth one click, however long the
  // key stays down.
  c.frames(3);
  EXPECT_EQ(counter->clicks, 1);
  Input::get().tapKey("Escape");
  c.frames(1);
  EXPECT_EQ(counter->clicks, 2);
}

}  // namespace
}  // namespace tw
