// Pointer input on canvases, fed as SDL events through the window's event dispatch: buttons, sliders,
// scroll views, and which events the UI keeps from the game.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/WindowEvents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/ui/UiTestKit.h"

namespace tw {
namespace {

// Stands in for a click handler. Count is bound by name below because an event entry finds its
// method through the class's method table.
class ClickCount : public Behaviour {
  TW_CLASS(ClickCount, Behaviour)
 public:
  int clicks = 0;
  void Count() { ++clicks; }
};
TW_BIND(ClickCount) { b.method("Count", &ClickCount::Count); }

// Takes the event by value, so dispatch can be given a pointer to a copy even when the caller
// passes a temporary. The result is true when the UI keeps the event and false when it is left to
// the game.
bool send(SDL_Event e) { return window_events::dispatch(&e); }

// One button wired to a click counter. The members build on each other from top to bottom, so
// their order matters: engine, canvas, widget, then the components on it.
struct ButtonScene {
  Engine engine;
  SceneObject* canvas = test::makeCanvas(engine);
  // A 200 x 100 button at the screen's centre: pixels x 860..1060, y 490..590.
  SceneObject* buttonObject = test::makeWidget(engine, canvas, "Button", {0, 0}, {200, 100});
  Image* image = buttonObject->addComponent<Image>();
  Button* button = buttonObject->addComponent<Button>();
  ClickCount* counter = engine.createObject("Counter")->addComponent<ClickCount>();

  ButtonScene() {
    EventEntry e;
    e.target = &counter->object();
    e.cls = &ClickCount::staticClass();
    e.method = ClickCount::staticClass().method("Count");
    button->onClick.add(e);
    engine.frame(1.0 / 60);
  }
};

TEST(UiPointerButton, PressHoldsThePressedColourAndReleaseInsideClicks) {
  ButtonScene s;
  EXPECT_TRUE(send(test::mouseEvent(SDL_MOUSEBUTTONDOWN, 960, 540)));
  EXPECT_TRUE(s.button->pressed());
  EXPECT_EQ(s.button->tint(), s.button->pressedColor);
  EXPECT_EQ(s.counter->clicks, 0) << "a click needs the release";
  // The release is 40 pixels right of the press and 20 below it, yet within 860..1060 by 490..590.
  // A click needs both ends on the button, not the same point.
  EXPECT_TRUE(send(test::mouseEvent(SDL_MOUSEBUTTONUP, 1000, 560)));
  EXPECT_FALSE(s.button->pressed());
  EXPECT_EQ(s.counter->clicks, 1);
}

TEST(UiPointerButton, ReleaseOutsideCancelsAndComingBackRestoresThePress) {
  ButtonScene s;
  send(test::mouseEvent(SDL_MOUSEBUTTONDOWN, 960, 540));
  // 1200 lies past the button's right edge at 1060. The press made the button the owner of the
  // gesture, so moves and the final release are kept from the game even out there.
  EXPECT_TRUE(send(test::mouseEvent(SDL_MOUSEMOTION, 1200, 540))) << "the gesture stays the UI's";
  EXPECT_FALSE(s.button->pressed()) << "normal colour while the pointer is off the button";
  send(test::mouseEvent(SDL_MOUSEMOTION, 900, 520));
  EXPECT_TRUE(s.button->pressed());
  send(test::mouseEvent(SDL_MOUSEMOTION, 1200, 540));
  EXPECT_TRUE(send(test::mouseEvent(SDL_MOUSEBUTTONUP, 1200, 540)));
  EXPECT_EQ(s.counter->clicks, 0);
}

TEST(UiPointerButton, ANonInteractableButtonTakesThePressButNeverClicks) {
  ButtonScene s;
  s.button->interactable = false;
  // The tint follows the flag at once; no frame has to run in between.
  EXPECT_EQ(s.button->tint(), s.button->disabledColor);
  EXPECT_TRUE(send(test::mouseEvent(SDL_MOUSEBUTTONDOWN, 960, 540))) << "not game input either";
  EXPECT_FALSE(s.button->pressed());
  send(test::mouseEvent(SDL_MOUSEBUTTONUP, 960, 540));
  EXPECT_EQ(s.counter->clicks, 0);
}

TEST(UiPointerButton, PressesElsewhereOrOnPlainPicturesAreLeftToTheGame) {
  ButtonScene s;
  EXPECT_FALSE(send(test::mouseEvent(SDL_MOUSEBUTTONDOWN, 100, 100)));
  EXPECT_FALSE(send(test::mouseEvent(SDL_MOUSEBUTTONUP, 100, 100)));
  // A panel drawn over the button hides it from the pointer, and is no control itself.
  SceneObject* panel = test::makeWidget(s.engine, s.canvas, "Panel", {0, 0}, {600, 400});
  panel->addComponent<Image>();
  // The panel spans x 660..1260 and y 340..740, so it covers the whole button. Being hit without
  // being a control, it blocks the button and still leaves the press to the game.
  EXPECT_FALSE(send(test::mouseEvent(SDL_MOUSEBUTTONDOWN, 960, 540)));
  EXPECT_FALSE(s.button->pressed());
  // Without raycastTarget the panel lets the press through to the button.
  panel->getComponent<Image>()->raycastTarget = false;
  EXPECT_TRUE(send(test::mouseEvent(SDL_MOUSEBUTTONDOWN, 960, 540)));
  send(test::mouseEvent(SDL_MOUSEBUTTONUP, 960, 540));
  EXPECT_EQ(s.counter->clicks, 1);
}

TEST(UiPointerButton, ATouchClicksAndItsMouseEchoIsKeptFromTheGame) {
  ButtonScene s;
  // Finger positions are fractions of the screen: (0.5, 0.5) is pixel (960, 540). The release at
  // 0.52 is about y 562, still above the button's lower edge at 590.
  EXPECT_TRUE(send(test::fingerEvent(SDL_FINGERDOWN, 0.5f, 0.5f)));
  SDL_Event echo = test::mouseEvent(SDL_MOUSEBUTTONDOWN, 960, 540);
  // SDL gives this id to mouse events it makes from touches, which is how an echo can be told from
  // a real mouse. It must be swallowed, or the game would see a click that the UI has already
  // used.
  echo.button.which = SDL_TOUCH_MOUSEID;
  EXPECT_TRUE(send(echo));
  EXPECT_TRUE(send(test::fingerEvent(SDL_FINGERUP, 0.5f, 0.52f)));
  echo.type = SDL_MOUSEBUTTONUP;
  EXPECT_TRUE(send(echo));
  EXPECT_EQ(s.counter->clicks, 1) << "one click, not one per event kind";
}

TEST(UiPointerButton, PressedButtonsInACanvasOnTopWin) {
  ButtonScene s;
  SceneObject* overlay = test::makeCanvas(s.engine);
  overlay->getComponent<Canvas>()->sortingOrder = 5;
  SceneObject* other = test::makeWidget(s.engine, overlay, "Other", {0, 0}, {100, 100});
  other->addComponent<Image>();
  auto* top = other->addComponent<Button>();
  // Both buttons lie under this point, so the canvas with the higher sortingOrder decides who gets
  // the press, and the lower one must stay untouched.
  send(test::mouseEvent(SDL_MOUSEBUTTONDOWN, 960, 540));
  EXPECT_TRUE(top->pressed());
  EXPECT_FALSE(s.button->pressed());
  send(test::mouseEvent(SDL_MOUSEBUTTONUP, 960, 540));
}

TEST(UiPointerSlider, PressAndDragSetTheValueAlongTheTrack) {
  Engine engine;
  SceneObject* canvas = test::makeCanvas(engine);
  // Track: pixels x 760..1160 at y 540.
  SceneObject* slider = test::makeWidget(engine, canvas, "Slider", {0, 0}, {400, 40});
  slider->addComponent<Image>();
  auto* sl = slider->addComponent<Slider>();
  sl->minValue = 0, sl->maxValue = 10;
  SceneObject* fillArea = test::makeWidget(engine, slider, "FillArea", {0, 0}, {0, 0});
  // Anchors at opposite corners with a zero size make the area as large as the slider, 400 x 40,
  // so the fill inside it can be measured against the full track.
  fillArea->getComponent<RectTransform>()->anchorMin = {0, 0};
  fillArea->getComponent<RectTransform>()->anchorMax = {1, 1};
  SceneObject* fill = test::makeWidget(engine, fillArea, "Fill", {0, 0}, {0, 0});
  sl->fillRect = fill;
  engine.frame(1.0 / 60);

  // The value is the share of the track left of the pointer times the range: (860 - 760) / 400 *
  // 10 = 2.5. At 1060 it is 7.5, and y plays no part, so a drag that strays to 700 still counts.
  EXPECT_TRUE(send(test::mouseEvent(SDL_MOUSEBUTTONDOWN, 860, 540)));
  EXPECT_NEAR(sl->value(), 2.5f, 1e-4);
  EXPECT_TRUE(send(test::mouseEvent(SDL_MOUSEMOTION, 1060, 700))) << "dragging off the track keeps going";
  EXPECT_NEAR(sl->value(), 7.5f, 1e-4);
  // 2000 would give 31, well past maxValue, so the value stops at 10.
  send(test::mouseEvent(SDL_MOUSEMOTION, 2000, 540));
  EXPECT_NEAR(sl->value(), 10, 1e-4) << "clamped to the range";
  send(test::mouseEvent(SDL_MOUSEBUTTONUP, 2000, 540));
  engine.frame(1.0 / 60);
  // The fill is read after a frame because its rectangle is brought up to date there; at the
  // maximum it is as wide as the track.
  Rect f = fill->getComponent<RectTransform>()->rectInCanvas();
  EXPECT_NEAR(f.width, 400, 1e-3) << "the fill follows the value";

  sl->wholeNumbers = true;
  sl->interactable = false;
  // As with a button, a slider that is switched off still keeps the press from the game.
  EXPECT_TRUE(send(test::mouseEvent(SDL_MOUSEBUTTONDOWN, 860, 540)));
  EXPECT_NEAR(sl->value(), 10, 1e-4) << "a slider that is not interactable does not move";
  send(test::mouseEvent(SDL_MOUSEBUTTONUP, 860, 540));
  sl->interactable = true;
  // (870 - 760) / 400 * 10 = 2.75, which goes to the nearest whole number, 3.
  send(test::mouseEvent(SDL_MOUSEBUTTONDOWN, 870, 540));
  EXPECT_EQ(sl->value(), 3.0f) << "whole numbers round 2.75";
  send(test::mouseEvent(SDL_MOUSEBUTTONUP, 870, 540));
}

// A vertical scroll view with a button in its content. The content is 900 high in a 300 high view,
// so it can travel 600 units, and the normalised position runs from 1 at the top to 0 at the
// bottom.
struct ScrollScene {
  Engine engine;
  SceneObject* canvas = test::makeCanvas(engine);
  // A 400 x 300 view at the centre (pixels y 390..690) over content 400 x 900, starting at the top.
  SceneObject* view = test::makeWidget(engine, canvas, "View", {0, 0}, {400, 300});
  ScrollRect* scroll = view->addComponent<ScrollRect>();
  SceneObject* content = test::makeWidget(engine, view, "Content", {0, 0}, {400, 900});
  // With the content's top at 690 its centre is at 240, so a row 300 above that is centred at 540.
  // It therefore lies in the middle of the screen, where the drag test presses.
  SceneObject* row = test::makeWidget(engine, content, "Row", {0, 300}, {400, 100});
  Button* rowButton = nullptr;

  ScrollScene() {
    view->addComponent<Image>();
    scroll->content = content;
    scroll->horizontal = false;
    row->addComponent<Image>();
    rowButton = row->addComponent<Button>();
    engine.frame(1.0 / 60);
  }
  // The content's upper edge in canvas units, y up. It grows as the content is scrolled towards
  // its end.
  float contentTop() const { Rect r = content->getComponent<RectTransform>()->rectInCanvas(); return r.y + r.height; }
};

TEST(UiPointerScroll, DragScrollsAndAButtonUnderTheDragLetsGo) {
  ScrollScene s;
  EXPECT_NEAR(s.contentTop(), 690, 1e-3) << "normalised 1 shows the top";
  // Press on the row's button, then drag up by 300 pixels: the content moves up 300 of its 600 range.
  EXPECT_TRUE(send(test::mouseEvent(SDL_MOUSEBUTTONDOWN, 960, 540)));
  EXPECT_TRUE(s.rowButton->pressed());
  // Eight pixels stay under the distance that turns a press into a drag, so the button keeps its
  // press.
  send(test::mouseEvent(SDL_MOUSEMOTION, 960, 532));
  EXPECT_TRUE(s.rowButton->pressed()) << "a small wobble is still a press";
  // Now the move is 300 pixels from the press and the scroll view takes over the gesture. The
  // whole distance counts, not just the part beyond the threshold: 1 - 300 / 600 = 0.5, and the
  // top goes from 690 to 990.
  send(test::mouseEvent(SDL_MOUSEMOTION, 960, 240));
  EXPECT_FALSE(s.rowButton->pressed());
  EXPECT_TRUE(s.scroll->dragging());
  EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0.5f, 1e-3);
  EXPECT_NEAR(s.contentTop(), 990, 1e-3);
  send(test::mouseEvent(SDL_MOUSEBUTTONUP, 960, 240));
  EXPECT_FALSE(s.scroll->dragging());
}

TEST(UiPointerScroll, DragPastTheEndStretchesThenSpringsBack) {
  ScrollScene s;
  // Pixel y 450 is 630 with y up, above the row's 490..590, so this press lands on the view itself
  // and no button is involved.
  send(test::mouseEvent(SDL_MOUSEBUTTONDOWN, 960, 450));
  send(test::mouseEvent(SDL_MOUSEMOTION, 960, 650));  // pull the top down by 200 pixels
  // The normalised position stays at its limit of 1; the overshoot is kept apart in stretch(),
  // negative here because the content is pulled down below its resting place.
  EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1, 1e-5);
  float stretched = s.scroll->stretch().y;
  EXPECT_LT(stretched, 0);
  EXPECT_GT(stretched, -200) << "the rubber band gives less than the pull";
  EXPECT_NEAR(s.contentTop(), 690 + stretched, 1e-3);
  send(test::mouseEvent(SDL_MOUSEBUTTONUP, 960, 650));
  // Half of the elasticity time in one frame must leave the content part of the way back, neither
  // at rest nor still at full stretch.
  s.engine.frame(s.scroll->elasticity / 2);
  EXPECT_LT(s.scroll->stretch().y, 0);
  EXPECT_GT(s.scroll->stretch().y, stretched) << "on its way back";
  // After one more second the stretch is compared with exactly 0: the spring has to end, not just
  // creep closer.
  for (int i = 0; i < 60; ++i) s.engine.frame(1.0 / 60);
  EXPECT_EQ(s.scroll->stretch().y, 0);
  EXPECT_NEAR(s.contentTop(), 690, 1e-3) << "back at the end, at rest";
}

TEST(UiPointerScroll, SettingTheNormalisedPositionMovesTheContent) {
  ScrollScene s;
  // At 0 the content's lower edge meets the view's, at 390. The content is moved by the time the
  // next frame is over.
  s.scroll->setVerticalNormalizedPosition(0);
  s.engine.frame(1.0 / 60);
  Rect r = s.content->getComponent<RectTransform>()->rectInCanvas();
  EXPECT_NEAR(r.y, 390, 1e-3) << "0 shows the bottom";
}

// What a player could press: each way of making the button unreachable is named, and undone it is pressable again.
TEST(UiPointerButton, APressableButtonIsActiveInteractableOnAnEnabledCanvasAndUncovered) {
  ButtonScene s;
  EXPECT_EQ(ui::whyNotPressable(*s.button), "");
  // One way to make the button unpressable, with the exact text that whyNotPressable must return
  // for it.
  struct Case {
    const char* what;
    std::function<void(bool)> make;  // true: the fault, false: undone
    const char* reason;
  };
  // Spans x 930..1030 around the button's centre at 960 but not the whole button: the centre alone
  // decides whether it counts as covered. It starts inactive so that the other cases see a free
  // button.
  SceneObject* cover = test::makeWidget(s.engine, s.canvas, "Cover", {20, 0}, {100, 50});
  cover->addComponent<Image>();
  cover->SetActive(false);
  // The lambdas change the scene by reference. Moving the button by 1200 puts its centre at x
  // 2160, past the 1920 wide screen.
  const Case cases[] = {
      {"inactive", [&](bool on) { s.buttonObject->SetActive(!on); }, "its object is not active"},
      {"disabled", [&](bool on) { s.button->SetEnabled(!on); }, "the Button is disabled"},
      {"not interactable", [&](bool on) { s.button->interactable = !on; }, "it is not interactable"},
      {"canvas off", [&](bool on) { s.canvas->getComponent<Canvas>()->SetEnabled(!on); }, "its canvas Canvas is disabled"},
      {"covered", [&](bool on) { cover->SetActive(on); }, "it is covered at its centre by Canvas/Cover"},
      {"off screen", [&](bool on) { s.buttonObject->getComponent<RectTransform>()->anchoredPosition = {on ? 1200.0f : 0.0f, 0}; },
       "its centre is off the screen"},
      {"no picture", [&](bool on) { s.image->raycastTarget = !on; }, "nothing at its centre takes a touch"},
  };
  // Each fault is undone before the next is made, so a reason can't come from an earlier case. No
  // frame runs in between: the answer reflects the state at the moment of the call.
  for (const Case& c : cases) {
    c.make(true);
    EXPECT_EQ(ui::whyNotPressable(*s.button), c.reason) << c.what;
    c.make(false);
    EXPECT_EQ(ui::whyNotPressable(*s.button), "") << c.what << " undone";
  }
}

}  // namespace
}  // namespace tw
