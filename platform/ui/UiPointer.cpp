#include "platform/ui/UiPointer.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"

namespace tw {
namespace {
// The topmost picture that takes touches under canvas point `p`, in the tree of `o` (drawn after its parent,
// children in order, so the last one found is on top). Outside a mask nothing of the mask's children is hit.
void findTarget(SceneObject& o, const RectFrame& parent, bool isRoot, Vec2 p, SceneObject*& top) {
  // An inactive object takes its whole subtree out of the search.
  if (!o.activeSelf()) return;
  auto* rt = o.getComponent<RectTransform>();
  // An object without a RectTransform hands its parent's frame on to its children.
  RectFrame frame = isRoot ? ui::contentFrame(o) : rt ? rt->frameIn(parent) : parent;
  bool inside = frame.rect.contains(frame.toCanvas.inverse().apply(p));
  auto* image = o.getComponent<Image>();
  if (image && image->enabled() && image->raycastTarget && inside) top = &o;
  auto* mask = o.getComponent<Mask>();
  // Without a mask the children are still searched, as they may reach outside their parent's
  // rectangle.
  if (mask && mask->enabled() && !inside) return;
  for (SceneObject* child : o.children()) findTarget(*child, frame, false, p, top);
}

Vec2 windowToScreen(uint32_t windowId, float x, float y) {
  const AppState& app = Engine::get().app();
  if (SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    // In a window 800 wide with a screen 1600 wide, x = 400 becomes 800. An unknown window or an
    // empty size leaves the point unscaled.
    if (ww > 0 && wh > 0) return {x * float(app.screenWidth) / float(ww), y * float(app.screenHeight) / float(wh)};
  }
  return {x, y};
}
}  // namespace

namespace ui {
Vec2 screenToCanvas(const Canvas& canvas, Vec2 screen) {
  float s = canvas.scaleFactor();
  if (!(s > 0)) s = 1;
  return {screen.x / s, (float(Engine::get().app().screenHeight) - screen.y) / s};
}
Vec2 centreOnScreen(const SceneObject& o, const Canvas& canvas) {
  RectFrame frame = contentFrame(o);
  Vec2 centre = frame.toCanvas.apply(frame.rect.center());
  float s = canvas.scaleFactor();
  return {centre.x * s, float(Engine::get().app().screenHeight) - centre.y * s};
}

std::string whyNotPressable(const Button& button) {
  const SceneObject& o = button.object();
  if (!o.activeInHierarchy()) return "its object is not active";
  if (!button.enabled()) return "the Button is disabled";
  if (!button.interactable) return "it is not interactable";
  Canvas* canvas = canvasOf(o);
  if (!canvas) return "it is on no canvas";
  if (!canvas->isActiveAndEnabled()) return "its canvas " + canvas->object().path() + " is disabled";
  Vec2 screen = centreOnScreen(o, *canvas);
  const AppState& app = Engine::get().app();
  if (screen.x < 0 || screen.y < 0 || screen.x > float(app.screenWidth) || screen.y > float(app.screenHeight))
    return "its centre is off the screen";
  const UiPointer& pointer = Engine::get().system<UiSystem>().pointer();
  if (pointer.buttonAt(screen) == &button) return "";
  SceneObject* top = pointer.targetAt(screen);
  if (!top) return "nothing at its centre takes a touch";
  return "it is covered at its centre by " + top->path();
}

}  // namespace ui

bool UiPointer::Hit::any() const { return button.get() || slider.get() || scroll.get(); }

UiPointer::Hit UiPointer::hitAt(Vec2 screen) const {
  Hit hit;
  auto* sys = Engine::get().findSystem<UiSystem>();
  if (!sys) return hit;
  std::vector<Canvas*> canvases = sys->canvasesInDrawOrder();
  // Front canvas first. The first one with a target settles the hit even if no widget is found
  // there, so a plain picture in front blocks a button on a canvas behind it.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    SceneObject* top = nullptr;
    findTarget(canvas->object(), {}, true, ui::screenToCanvas(*canvas, screen), top);
    if (!top) continue;
    hit.target = top;
    hit.canvas = canvas;
    // Climbs from the picture to the root. The nearest button or slider wins and rules out the
    // other, while the nearest scroll view is kept separately, so a button inside a list yields
    // both.
    for (SceneObject* o = top; o; o = o->parent()) {
      if (!hit.button.get() && !hit.slider.get()) {
        if (auto* b = o->getComponent<Button>(); b && b->isActiveAndEnabled()) hit.button = b;
        else if (auto* s = o->getComponent<Slider>(); s && s->isActiveAndEnabled()) hit.slider = s;
      }
      if (!hit.scroll.get())
        if (auto* s = o->getComponent<ScrollRect>(); s && s->isActiveAndEnabled()) hit.scroll = s;
    }
    return hit;
  }
  return hit;
}

Button* UiPointer::buttonAt(Vec2 screen) const { return hitAt(screen).button.get(); }
SceneObject* UiPointer::targetAt(Vec2 screen) const { return hitAt(screen).target.get(); }

bool UiPointer::press(int64_t pointer, Vec2 screen) {
  if (gestures_.count(pointer)) return true;  // a pointer already pressed keeps its gesture
  Hit h = hitAt(screen);
  if (!h.any()) return false;
  Gesture g;
  g.button = h.button;
  g.slider = h.slider;
  g.scroll = h.scroll;
  g.canvas = h.canvas;
  g.start = g.last = screen;
  if (Button* b = g.button.get(); b && b->canClick()) b->setPressed(true);
  if (Slider* s = g.slider.get(); s && s->interactable)
    if (Canvas* c = g.canvas.get()) s->setValueFromCanvasPoint(ui::screenToCanvas(*c, screen));
  gestures_[pointer] = g;
  return true;
}

bool UiPointer::heldOn(const Button& button, Vec2& screen) const {
  for (const auto& [id, g] : gestures_)
    if (g.button.get() == &button) {
      screen = g.last;
      return true;
    }
  return false;
}

void UiPointer::updateButton(Gesture& g, Vec2 screen) const {
  Button* b = g.button.get();
  if (!b) return;
  // Tested on each call, so sliding off the button lets it up and sliding back presses it again.
  b->setPressed(b->canClick() && hitAt(screen).button.get() == b);
}

bool UiPointer::move(int64_t pointer, Vec2 screen) {
  auto it = gestures_.find(pointer);
  if (it == gestures_.end()) return false;
  Gesture& g = it->second;
  Canvas* canvas = g.canvas.get();
  float s = canvas ? canvas->scaleFactor() : 1;
  if (!(s > 0)) s = 1;
  // A slider comes before the scroll view, so dragging a slider inside a list doesn't scroll the
  // list.
  if (Slider* sl = g.slider.get()) {
    if (sl->interactable && canvas) sl->setValueFromCanvasPoint(ui::screenToCanvas(*canvas, screen));
  } else if (ScrollRect* sr = g.scroll.get(); sr && g.scrolling) {
    sr->dragBy({(screen.x - g.last.x) / s, -(screen.y - g.last.y) / s});
  } else if (sr && (screen - g.start).length() > kDragThreshold) {
    // The press becomes a scroll: the button under it lets go without a click.
    if (Button* b = g.button.get()) b->setPressed(false);
    // With the button forgotten, release() has nothing to click.
    g.button = {};
    g.scrolling = true;
    sr->beginDrag();
    // Measured from the start, so the travel spent reaching the threshold isn't lost. From y = 300
    // to 288 is 12 pixels, over the limit of 10; at scale 2 the drag is +6 canvas units, as canvas
    // y points up.
    sr->dragBy({(screen.x - g.start.x) / s, -(screen.y - g.start.y) / s});
  } else {
    updateButton(g, screen);
  }
  // Set after the drag, which needs the previous position for its step.
  g.last = screen;
  return true;
}

bool UiPointer::release(int64_t pointer, Vec2 screen) {
  auto it = gestures_.find(pointer);
  if (it == gestures_.end()) return false;
  Gesture g = it->second;
  // Erased before any callback runs, so a click that leads to cancelAll() or a new press doesn't
  // meet this finished gesture.
  gestures_.erase(it);
  if (ScrollRect* sr = g.scroll.get(); sr && g.scrolling) sr->endDrag();
  if (Button* b = g.button.get()) {
    bool over = hitAt(screen).button.get() == b;
    b->setPressed(false);
    if (over) b->click();  // click() itself refuses a button that cannot be pressed
  }
  return true;
}

// Buttons go up without a click and running scrolls are ended, so no widget is left in a held
// state.
void UiPointer::cancelAll() {
  for (auto& [id, g] : gestures_) {
    if (Button* b = g.button.get()) b->setPressed(false);
    if (ScrollRect* sr = g.scroll.get(); sr && g.scrolling) sr->endDrag();
  }
  gestures_.clear();
  touchTaken_ = false;
}

bool UiPointer::handleEvent(const SDL_Event& e) {
  const AppState& app = Engine::get().app();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also makes mouse events from touches. The finger events have done the work, so these
      // only repeat whether the touch was taken.
      if (e.button.which == SDL_TOUCH_MOUSEID) return touchTaken_;
      if (e.button.button != SDL_BUTTON_LEFT) return false;
      return press(kMouse, windowToScreen(e.button.windowID, float(e.button.x), float(e.button.y)));
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return touchTaken_;
      return move(kMouse, windowToScreen(e.motion.windowID, float(e.motion.x), float(e.motion.y)));
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) {
        bool taken = touchTaken_;
        // The made-up button release ends the touch, so the flag is cleared for the next one.
        touchTaken_ = false;
        return taken;
      }
      if (e.button.button != SDL_BUTTON_LEFT) return false;
      return release(kMouse, windowToScreen(e.button.windowID, float(e.button.x), float(e.button.y)));
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are 0..1 of the window.
      Vec2 at{e.tfinger.x * float(app.screenWidth), e.tfinger.y * float(app.screenHeight)};
      // The + 1 keeps finger id 0 apart from kMouse, which is 0.
      int64_t id = int64_t(e.tfinger.fingerId) + 1;
      if (e.type == SDL_FINGERDOWN) {
        bool taken = press(id, at);
        // A second finger that lands on nothing must not clear what the first one took.
        touchTaken_ = touchTaken_ || taken;
        return taken;
      }
      return e.type == SDL_FINGERMOTION ? move(id, at) : release(id, at);
    }
    default:
      return false;
  }
}

}  // namespace tw
