// The never-sleep setting holds the screen saver off through SDL; any other value gives sleeping back.
#include "app/ScreenSleep.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace tw {
namespace {

TEST(ScreenSleepTest, NeverSleepHoldsTheScreenSaverOffAndOtherValuesGiveItBack) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  AppState app;
  struct Step {
    int timeout;
    bool screenSaver;
  };
  // SDL itself holds the saver off once video is up; the system's own setting lets it run again.
  for (Step s : {Step{AppState::kSystemSleep, true}, {AppState::kNeverSleep, false}, {AppState::kNeverSleep, false},
                 {AppState::kSystemSleep, true}, {30, true}}) {
    app.sleepTimeout = s.timeout;
    applySleepTimeout(app);
    EXPECT_EQ(SDL_IsScreenSaverEnabled() == SDL_TRUE, s.screenSaver) << "sleepTimeout " << s.timeout;
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace tw
