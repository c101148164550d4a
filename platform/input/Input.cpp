#include "platform/input/Input.h"

#include <algorithm>

namespace tw {
namespace {
float keyAxis(const Input& in, const char* plus1, const char* plus2, const char* minus1, const char* minus2) {
  float v = 0;
  // Opposite keys cancel: D and A together give 0, while D and Right together still give 1.
  if (in.keyHeld(plus1) || in.keyHeld(plus2)) v += 1;
  if (in.keyHeld(minus1) || in.keyHeld(minus2)) v -= 1;
  return v;
}
}  // namespace

float Input::axis(std::string_view name) const {
  auto it = heldAxes_.find(name);
  // A stored 0 wins over the keyboard too, until releaseAxis erases it.
  if (it != heldAxes_.end()) return std::clamp(it->second, -1.0f, 1.0f);
  if (name == "Horizontal") return keyAxis(*this, "D", "Right", "A", "Left");
  if (name == "Vertical") return keyAxis(*this, "W", "Up", "S", "Down");
  return 0;
}

bool Input::buttonDown(std::string_view name) const {
  if (buttonsDown_.count(name)) return true;
  return name == "Jump" && keyDown("Space");
}

bool Input::buttonHeld(std::string_view name) const {
  if (buttonsHeld_.count(name) || buttonsDown_.count(name)) return true;
  return name == "Jump" && keyHeld("Space");
}

void Input::pressKey(const std::string& key) { queuedDown_.insert(key); }
void Input::releaseKey(const std::string& key) { queuedUp_.insert(key); }
void Input::tapKey(const std::string& key) { tapped_.insert(key); }
void Input::holdAxis(const std::string& name, float value) { heldAxes_[name] = value; }
void Input::releaseAxis(const std::string& name) { heldAxes_.erase(name); }
void Input::pressButton(const std::string& name) { queuedButtons_.insert(name); }
void Input::setButtonHeld(const std::string& name, bool held) {
  if (held) buttonsHeld_.insert(name);
  else buttonsHeld_.erase(name);
}

void Input::input() {
  downThisFrame_.clear();
  // Taps from the last frame are released now.
  for (auto it = held_.begin(); it != held_.end();)
    it = tapReleased_.count(*it) ? held_.erase(it) : std::next(it);
  tapReleased_.clear();
  for (const std::string& k : queuedUp_)
    if (!queuedDown_.count(k)) held_.erase(k);
  for (const std::string& k : queuedDown_) {
    bool wasHeld = !held_.insert(k).second;
    // A key pressed and released between two frames (a quick tap on a slow frame) is down for this frame and
    // released at the next, like a tap; one already held was released first and pressed again, so it stays held.
    if (queuedUp_.count(k) && !wasHeld) tapReleased_.insert(k);
    if (!wasHeld || queuedUp_.count(k)) downThisFrame_.insert(k);
  }
  for (const std::string& k : tapped_) {
    if (held_.insert(k).second) downThisFrame_.insert(k);
    tapReleased_.insert(k);
  }
  queuedUp_.clear();
  queuedDown_.clear();
  tapped_.clear();
  buttonsDown_ = std::move(queuedButtons_);
  queuedButtons_.clear();
}

}  // namespace tw
