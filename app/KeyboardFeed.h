// KeyboardFeed: while it lives, the window's key events reach Input under the names Input.h lists, after the
// immediate-mode GUI and the UI have had their say (window-event priority 100).
#pragma once
#include <string>

union SDL_Event;
struct SDL_Keysym;

namespace tw {

class KeyboardFeed {
 public:
  KeyboardFeed();
  ~KeyboardFeed();
  KeyboardFeed(const KeyboardFeed&) = delete;
  KeyboardFeed& operator=(const KeyboardFeed&) = delete;

  // "A".."Z", "0".."9", "Space", "Escape" (also a phone's back button), "Return", "Tab", the arrows
  // "Left" "Right" "Up" "Down", "F1".."F12"; empty for any other key.
  static std::string keyName(const SDL_Keysym& key);

 private:
  int handler_ = 0;
};

}  // namespace tw
