// UiPointer: mouse and touch on the canvases. A press on a button holds it (pressed colour) and a release
// over it clicks it; a press on a slider sets and drags its value; a drag that starts on a scroll view (or
// leaves a button inside one) scrolls it. A gesture that begins on any of them is the UI's: its events are
// consumed, so they are not also game input. Presses on plain pictures go through to the game.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/ObjectRef.h"

union SDL_Event;

namespace tw {

class Button;
class Slider;
class ScrollRect;
class Canvas;

class UiPointer {
 public:
  // The pointer id of the mouse; touches use their finger id + 1.
  static constexpr int64_t kMouse = 0;
  // Pixels a press may travel before a drag inside a scroll view becomes a scroll.
  static constexpr float kDragThreshold = 10;

  // Screen pixels, origin top left, y down. Each returns true when the UI takes the event.
  bool press(int64_t pointer, Vec2 screen);
  bool move(int64_t pointer, Vec2 screen);
  bool release(int64_t pointer, Vec2 screen);
  // SDL mouse and finger events, in window coordinates.
  bool handleEvent(const SDL_Event& e);
  // Drops every gesture (the scene is going away).
  void cancelAll();
  // Where the pointer whose press began on `button` is now (screen pixels), while it is held down; wherever it
  // has wandered since (a thumb stick keeps steering off its rim).
  bool heldOn(const Button& button, Vec2& screen) const;
  // The button a press at `screen` would land on, and the topmost picture that takes touches there.
  Button* buttonAt(Vec2 screen) const;
  SceneObject* targetAt(Vec2 screen) const;

 private:
  struct Gesture {
    Ref<Button> button;
    Ref<Slider> slider;
    Ref<ScrollRect> scroll;
    Ref<Canvas> canvas;  // the canvas the press landed on: drag deltas are in its units
    Vec2 start, last;    // screen pixels
    bool scrolling = false;
  };
  struct Hit {
    ObjectRef target;  // the topmost picture under the point
    Ref<Button> button;
    Ref<Slider> slider;
    Ref<ScrollRect> scroll;
    Ref<Canvas> canvas;
    bool any() const;
  };
  Hit hitAt(Vec2 screen) const;
  void updateButton(Gesture& g, Vec2 screen) const;

  std::map<int64_t, Gesture> gestures_;
  bool touchTaken_ = false;  // a touch the UI took: the mouse events SDL makes from it are taken too
};

namespace ui {
// A screen pixel (origin top left) in the units of `canvas` (origin lower left).
Vec2 screenToCanvas(const Canvas& canvas, Vec2 screen);
// The screen pixel (origin top left) at the centre of widget `o` on `canvas`, the canvas it is drawn on.
Vec2 centreOnScreen(const SceneObject& o, const Canvas& canvas);
// Why a player could not press `button` now, or empty when a press at its centre would click it: its object
// is inactive, it is disabled or not interactable, its canvas is disabled, its centre is off the screen, or
// another picture that takes touches covers it there.
std::string whyNotPressable(const Button& button);
}  // namespace ui

}  // namespace tw
