// The windowed path: an SDL window with a GL context, the boot scene (or --scene) at the display's rate, the
// window's events handed to whoever registered for them, and --screenshot. Falls back to the headless run when
// no window or context can be made.
#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <memory>
#include <cstdio>
#include <string>

#include "app/Autopilot.h"
#include "app/KeyboardFeed.h"
#include "app/Options.h"
#include "app/RunSetup.h"
#include "app/SceneAge.h"
#include "app/ScreenSleep.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/WindowEvents.h"
#include "platform/render/GlContext.h"
#include "platform/render/Quality.h"
#include "platform/render/QualityAdapter.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/render/WebQuality.h"

namespace tw {
namespace {

// A frame longer than this (a stall, a debugger stop) counts as this long, so the game does not leap ahead.
constexpr double kMaxFrameSeconds = 0.25;
#ifdef __EMSCRIPTEN__
constexpr bool inPage = true;
#else
constexpr bool inPage = false;
// Without vsync the loop would spin; it waits to hold about this rate instead.
constexpr double kUnsyncedFrameSeconds = 1.0 / 144;
#endif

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

// One windowed run: the window, the engine and what plays it, advanced a frame at a time by whoever owns the
// loop (a plain loop on the desktop, the browser's frame callback in a page).
class WindowedLoop {
 public:
  WindowedLoop(std::unique_ptr<render::GlContext> gl, const Options& o)
      : gl_(std::move(gl)), o_(o), engine_(openStore(o)) {
    AppState& app = engine_.app();
    app.headless = false;
    app.developmentBuild = o.devBuild;
    updateScreenSize(app, *gl_);
    const bool firstRun = !render::hasQualityChoice(engine_.store());
    render::restoreQuality(app, engine_.store(), gl_->rendererName(), render::usableCores());
    auto& adapter = engine_.system<render::QualityAdapter>();  // judges the level at the start of each scene
    if (inPage && firstRun) adapter.probeFirstFrames();
    render::RenderSystem::get();  // clears the window even while no camera draws
    engine_.system<SceneAge>();
  }
  ~WindowedLoop() { engine_.store().save(); }

  // Loads the start scene; false (logged) when it does not load.
  bool start() {
    if (!loadStartScene(o_)) return false;
    if (o_.autoplay) pilot_ = std::make_unique<Autopilot>(o_.variants);
    last_ = SDL_GetPerformanceCounter();
    return true;
  }

  // Runs one frame; false once the run is over (window closed, quit asked, picture taken, autopilot done).
  bool step() {
    AppState& app = engine_.app();
    if (!pumpEvents(app, *gl_) || app.quitRequested) return false;
    Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = std::clamp(double(now - last_) / frequency_, 0.0, kMaxFrameSeconds);
    engine_.frame(seconds);
    render::keepQuality(app, engine_.store());
    last_ = now;
    applySleepTimeout(app);
    bool playing = pilot_ && pilot_->step();
    bool due = pilot_ ? pilot_->showingCompleteScreen() : engine_.clock().realTime() >= o_.screenshotAfter;
    if (pilot_ && !playing && !due) {
      exitCode_ = pilot_->succeeded() ? 0 : 1;
      return false;
    }
    if (!o_.screenshot.empty() && due) {
      exitCode_ = screenshot(engine_, o_.screenshot) ? 0 : 1;
      gl_->swap();
      return false;
    }
    // A new scene's first frames stay off the screen (a page shows every frame it draws), and their time is not
    // given to the next frame, so nothing leaps.
    if (!inPage && engine_.system<SceneAge>().justStarted()) {
      last_ = SDL_GetPerformanceCounter();
      return true;
    }
    gl_->swap();
    waitForNextFrame(now);
    return true;
  }
  int exitCode() const { return exitCode_; }

 private:
  // Without vsync the desktop loop would spin; in a page the browser paces the frames.
  void waitForNextFrame(Uint64 frameStart) const {
#ifndef __EMSCRIPTEN__
    double spent = double(SDL_GetPerformanceCounter() - frameStart) / frequency_;
    if (!gl_->vsyncOn() && spent < kUnsyncedFrameSeconds) SDL_Delay(Uint32((kUnsyncedFrameSeconds - spent) * 1000));
#endif
  }

  std::unique_ptr<render::GlContext> gl_;
  const Options o_;
  Engine engine_;
  KeyboardFeed keyboard_;
  std::unique_ptr<Autopilot> pilot_;
  const double frequency_ = double(SDL_GetPerformanceFrequency());
  Uint64 last_ = 0;
  int exitCode_ = 0;
};

#if defined(__EMSCRIPTEN__) && !defined(TW_WEB_ASYNCIFY)
// The browser calls this once per displayed frame; the run ends by cancelling the callback, and the page stays.
void browserFrame(void* run) {
  auto* loop = static_cast<WindowedLoop*>(run);
  if (loop->step()) return;
  emscripten_cancel_main_loop();
  std::printf("Run ended with code %d\n", loop->exitCode());
  delete loop;  // saves the store
}

int runWith(std::unique_ptr<render::GlContext> gl, const Options& o) {
  prepareRun(o);
  auto* loop = new WindowedLoop(std::move(gl), o);
  if (!loop->start()) {
    delete loop;
    return 1;
  }
  emscripten_set_main_loop_arg(browserFrame, loop, 0, false);
  return 0;
}
#else
int runWith(std::unique_ptr<render::GlContext> gl, const Options& o) {
  prepareRun(o);
  WindowedLoop loop(std::move(gl), o);
  if (!loop.start()) return 1;
  while (loop.step()) {
#ifdef TW_WEB_ASYNCIFY
    emscripten_sleep(0);  // hands the browser its turn: events, drawing the canvas
#endif
  }
  return loop.exitCode();
}
#endif
}  // namespace

int runWindowed(const Options& options) {
  render::WindowSpec want;
  want.width = options.width;
  want.height = options.height;
  want.preferEs = options.gles;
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
  return runWith(std::move(gl), options);
}

}  // namespace tw
