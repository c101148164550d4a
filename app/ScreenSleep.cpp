/*
 * Compares the wanted screen-saver state with SDL's current one and switches only on a difference.
 */
#include "app/ScreenSleep.h"

#include <SDL.h>

#include "platform/core/Engine.h"

namespace tw {

void applySleepTimeout(const AppState& app) {
  // Screen-saver control belongs to SDL's video subsystem.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  bool keepAwake = app.sleepTimeout == AppState::kNeverSleep;
  bool enabled = SDL_IsScreenSaverEnabled() == SDL_TRUE;
  if (keepAwake && enabled) SDL_DisableScreenSaver();
  else if (!keepAwake && !enabled) SDL_EnableScreenSaver();
}

}  // namespace tw
