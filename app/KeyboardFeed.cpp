#include "app/KeyboardFeed.h"

#include <SDL.h>

#include "platform/core/WindowEvents.h"
#include "platform/input/Input.h"

namespace tw {

// GCC 12 at -O3 warns, wrongly, that the "F" + std::to_string(n) join below copies overlapping memory (-Wrestrict, its bug
// 105329); the code is sound, so the false alarm is silenced here only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
std::string KeyboardFeed::keyName(const SDL_Keysym& key) {
  SDL_Keycode k = key.sym;
  if (k >= SDLK_a && k <= SDLK_z) return std::string(1, char('A' + (k - SDLK_a)));
  if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, char('0' + (k - SDLK_0)));
  if (k >= SDLK_F1 && k <= SDLK_F12) return "F" + std::to_string(1 + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return "Space";
    case SDLK_ESCAPE: case SDLK_AC_BACK: return "Escape";
    case SDLK_RETURN: case SDLK_KP_ENTER: return "Return";
    case SDLK_TAB: return "Tab";
    case SDLK_LEFT: return "Left";
    case SDLK_RIGHT: return "Right";
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    default: return {};
  }
}
#pragma GCC diagnostic pop

KeyboardFeed::KeyboardFeed() {
  handler_ = window_events::add(100, [](const void* p) {
    const auto& e = *static_cast<const SDL_Event*>(p);
    if ((e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) || e.key.repeat) return false;
    std::string name = keyName(e.key.keysym);
    if (name.empty()) return false;
    if (e.type == SDL_KEYDOWN) Input::get().pressKey(name);
    else Input::get().releaseKey(name);
    return true;
  });
}

KeyboardFeed::~KeyboardFeed() { window_events::remove(handler_); }

}  // namespace tw
