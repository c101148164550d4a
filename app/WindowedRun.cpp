// The windowed path: an SDL window with a GL context, the boot scene (or --scene) at the display's rate, the
// window's events handed to whoever registered for them, and --screenshot. Falls back to the headless run when
// no window or context can be made.
#include <SDL.h>

#include <algorithm>
#include <memory>
#include <cstdio>
#include <string>

#include "app/Autopilot.h"
#include "app/KeyboardFeed.h"
#include "app/Options.h"
#include "app/RunSetup.h"
#include "app/ScreenSleep.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/WindowEvents.h"
#include "platform/render/GlContext.h"
#include "platform/render/Quality.h"
#include "platform/render/QualityAdapter.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"

namespace tw {
namespace {

// A frame longer than this (a stall, a debugger stop) counts as this long, so the game does not leap ahead.
constexpr double kMaxFrameSeconds = 0.25;
// Without vsync the loop would spin; it waits to hold about this rate instead.
constexpr double kUnsyncedFrameSeconds = 1.0 / 144;

// A resize is a screen-size change: the screen size is the drawable's, in pixels.
void updateScreenSize(AppState& app, const render::GlContext& gl) {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(gl.window(), &w, &h);
  if (w > 0 && h > 0) app.screenWidth = w, app.screenHeight = h;
}

bool isResize(const SDL_Event& e) {
  return e.type == SDL_WINDOWEVENT &&
         (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED);
}

// Hands the waiting window events on; false once the window has been closed.
bool pumpEvents(AppState& app, const render::GlContext& gl) {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    if (isResize(e)) updateScreenSize(app, gl);
    window_events::dispatch(&e);
  }
  return open;
}

// Writes the frame about to be shown; false (after saying why) when it cannot.
bool screenshot(Engine& engine, const std::string& path) {
  std::string why;
  if (!render::writeScreenshot(path, &why)) {
    std::fprintf(stderr, "Screenshot failed: %s\n", why.c_str());
    return false;
  }
  std::printf("Screenshot of \"%s\" after %.2f s written to %s\n", engine.sceneName().c_str(),
              engine.clock().realTime(), path.c_str());
  return true;
}

int runWith(render::GlContext& gl, const Options& o) {
  prepareRun(o);
  Engine engine(openStore(o));
  AppState& app = engine.app();
  app.headless = false;
  app.developmentBuild = o.devBuild;
  updateScreenSize(app, gl);
  render::restoreQuality(app, engine.store(), gl.rendererName(), render::usableCores());
  engine.system<render::QualityAdapter>();  // judges the level at the start of each scene
  render::RenderSystem::get();  // clears the window even while no camera draws
  KeyboardFeed keyboard;
  if (!loadStartScene(o)) return 1;
  std::unique_ptr<Autopilot> pilot;
  if (o.autoplay) pilot = std::make_unique<Autopilot>(o.variants);

  const double frequency = double(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  int exitCode = 0;
  while (pumpEvents(app, gl) && !app.quitRequested) {
    Uint64 now = SDL_GetPerformanceCounter();
    engine.frame(std::clamp(double(now - last) / frequency, 0.0, kMaxFrameSeconds));
    render::keepQuality(app, engine.store());
    last = now;
    applySleepTimeout(app);
    bool playing = pilot && pilot->step();
    bool due = pilot ? pilot->showingCompleteScreen() : engine.clock().realTime() >= o.screenshotAfter;
    if (pilot && !playing && !due) {
      exitCode = pilot->succeeded() ? 0 : 1;
      break;
    }
    if (!o.screenshot.empty() && due) {
      exitCode = screenshot(engine, o.screenshot) ? 0 : 1;
      gl.swap();
      break;
    }
    gl.swap();
    double spent = double(SDL_GetPerformanceCounter() - now) / frequency;
    if (!gl.vsyncOn() && spent < kUnsyncedFrameSeconds) SDL_Delay(Uint32((kUnsyncedFrameSeconds - spent) * 1000));
  }
  engine.store().save();
  return exitCode;
}
}  // namespace

int runWindowed(const Options& options) {
  render::WindowSpec want;
  want.width = options.width;
  want.height = options.height;
  std::string why;
  std::unique_ptr<render::GlContext> gl = render::GlContext::open(want, &why);
  if (!gl) {
    if (!options.screenshot.empty()) {
      std::fprintf(stderr, "tarnwick: no window or GL context (%s), so no screenshot can be taken\n", why.c_str());
      return 1;
    }
    std::printf("No window (%s): running headless instead.\n", why.c_str());
    Options headless = options;
    headless.headless = true;
    return runHeadless(headless);
  }
  return runWith(*gl, options);
}

}  // namespace tw
