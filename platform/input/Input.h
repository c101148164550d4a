// Input: keys, the "Horizontal" and "Vertical" axes and buttons such as "Jump", from the keyboard, the on-screen
// touch controls or a script. Whatever arrives between frames takes effect in the next frame's input phase,
// so "went down this frame" is true for exactly one frame.
// Key names: "A".."Z", "0".."9", "Space", "Escape", "Return", "Tab", "Left", "Right", "Up", "Down", "F1".."F12".
#pragma once
#include <map>
#include <set>
#include <string>

#include "platform/core/Engine.h"

namespace tw {

class Input : public EngineSystem {
 public:
  static Input& get() { return Engine::get().system<Input>(); }

  bool keyDown(std::string_view key) const { return downThisFrame_.count(std::string(key)) > 0; }
  bool keyHeld(std::string_view key) const { return held_.count(std::string(key)) > 0; }
  // -1 to 1. A scripted or touch value wins over the keyboard.
  float axis(std::string_view name) const;
  bool buttonDown(std::string_view name) const;

  // Feeding (window events, touch controls, scenarios).
  void pressKey(const std::string& key);    // down now, held until released
  void releaseKey(const std::string& key);
  void tapKey(const std::string& key);      // down for one frame, then released
  void holdAxis(const std::string& name, float value);  // until releaseAxis
  void releaseAxis(const std::string& name);
  void pressButton(const std::string& name);             // down for one frame

  void input() override;

 private:
  std::set<std::string> held_, downThisFrame_;
  std::set<std::string> queuedDown_, queuedUp_, tapped_, tapReleased_;
  std::map<std::string, float, std::less<>> heldAxes_;
  std::set<std::string, std::less<>> buttonsDown_, queuedButtons_;
};

}  // namespace tw
