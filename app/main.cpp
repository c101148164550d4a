// tarnwick: the game. A window where there is a display, else (or with --headless) the headless run.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/Options.h"

int main(int argc, char** argv) {
  auto options = tw::parseOptions(argc, argv);
  if (!options) return 2;
  if (options->help) {
    std::fputs(tw::usage(), stdout);
    return 0;
  }
  if (!options->screenshot.empty() && options->headless) {
    std::fprintf(stderr, "tarnwick: --screenshot needs a window; it cannot be taken with --headless or --scenario\n");
    return 2;
  }
#ifdef __EMSCRIPTEN__
  const bool inPage = true;  // a page always has its canvas, and the autopilot plays on it
#else
  const bool inPage = false;
#endif
  bool display = inPage || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::string_view(driver) == "offscreen") display = true;
  // The autopilot plays headless unless it is to take a picture.
  if (options->headless || (options->autoplay && options->screenshot.empty() && !inPage)) return tw::runHeadless(*options);
  if (!display && !options->screenshot.empty()) {
    std::fprintf(stderr, "tarnwick: no display found, so no screenshot can be taken (set DISPLAY or run under xvfb-run)\n");
    return 1;
  }
  if (!display) {
    std::printf("No display found: running headless for %.0f seconds.\n", options->seconds);
    return tw::runHeadless(*options);
  }
  return tw::runWindowed(*options);
}
