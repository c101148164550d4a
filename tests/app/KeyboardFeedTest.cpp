// The window's key events reach Input by name while a KeyboardFeed lives.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/KeyboardFeed.h"
#include "platform/core/Engine.h"
#include "platform/core/WindowEvents.h"
#include "platform/input/Input.h"

namespace tw {
namespace {

// Builds by hand the event SDL would deliver, so the tests need no window or keyboard. Zeroing it
// first leaves the scancode and modifiers empty.
SDL_Event keyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

TEST(KeyboardFeedTest, KeysAreNamedAsInputNamesThem) {
  struct Case {
    SDL_Keycode key;
    const char* name;
  };
  // Android's back key shares the name of Escape, and left shift stands for keys without a name,
  // which give an empty string.
  for (Case c : {Case{SDLK_a, "A"}, Case{SDLK_g, "G"}, Case{SDLK_z, "Z"}, Case{SDLK_0, "0"}, Case{SDLK_9, "9"},
                 Case{SDLK_SPACE, "Space"}, Case{SDLK_ESCAPE, "Escape"}, Case{SDLK_AC_BACK, "Escape"},
                 Case{SDLK_RETURN, "Return"}, Case{SDLK_TAB, "Tab"}, Case{SDLK_LEFT, "Left"}, Case{SDLK_RIGHT, "Right"},
                 Case{SDLK_UP, "Up"}, Case{SDLK_DOWN, "Down"}, Case{SDLK_F1, "F1"}, Case{SDLK_F12, "F12"},
                 Case{SDLK_LSHIFT, ""}}) {
    SDL_Keysym k{};
    k.sym = c.key;
    EXPECT_EQ(KeyboardFeed::keyName(k), c.name) << SDL_GetKeyName(c.key);
  }
}

TEST(KeyboardFeedTest, KeyDownHoldsTheKeyUntilKeyUpAndRepeatsAreIgnored) {
  Engine engine;
  KeyboardFeed feed;
  SDL_Event down = keyEvent(SDL_KEYDOWN, SDLK_d), up = keyEvent(SDL_KEYUP, SDLK_d);
  // The result tells whether the event was taken. Input is read only after the next frame.
  EXPECT_TRUE(window_events::dispatch(&down));
  engine.frame(1.0 / 60);
  EXPECT_TRUE(Input::get().keyDown("D"));
  EXPECT_FLOAT_EQ(Input::get().axis("Horizontal"), 1);
  SDL_Event repeat = keyEvent(SDL_KEYDOWN, SDLK_d, true);
  // If the system's auto-repeat were taken, keyDown() could turn true again while the key is
  // merely held.
  EXPECT_FALSE(window_events::dispatch(&repeat));
  engine.frame(1.0 / 60);
  EXPECT_FALSE(Input::get().keyDown("D")) << "down for one frame only";
  EXPECT_TRUE(Input::get().keyHeld("D"));
  window_events::dispatch(&up);
  engine.frame(1.0 / 60);
  EXPECT_FALSE(Input::get().keyHeld("D"));
}

TEST(KeyboardFeedTest, NoKeysReachInputOnceTheFeedIsGone) {
  Engine engine;
  { KeyboardFeed feed; }
  // The feed lived only inside the braces above, so by now its destructor must have stopped it
  // listening, and the event finds no taker.
  SDL_Event down = keyEvent(SDL_KEYDOWN, SDLK_w);
  EXPECT_FALSE(window_events::dispatch(&down));
  engine.frame(1.0 / 60);
  EXPECT_FALSE(Input::get().keyHeld("W"));
}

}  // namespace
}  // namespace tw
