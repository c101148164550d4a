// Every unit test runs with SDL's off-screen video and silent audio drivers unless the caller chose others:
// no display, no sound card, and no driver probing that differs from one machine to the next.
#include <cstdlib>

namespace {
const bool kDriversChosen = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();
}  // namespace
