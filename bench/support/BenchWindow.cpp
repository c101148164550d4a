#include "support/BenchWindow.h"

#include <epoxy/gl.h>

#include <cstdlib>

#include "BenchRatio.h"

namespace tw::bench {

std::unique_ptr<render::GlContext> openHiddenWindow(int width, int height) {
  // The final 0 keeps a driver already set in the environment.
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  render::WindowSpec want;
  want.width = width, want.height = height, want.visible = false, want.vsync = false;
  return render::GlContext::open(want);
}

void finishedFrame(Engine& engine, render::GlContext& gl) {
  engine.frame(1.0 / 60);
  // Without this wait, GPU work still queued would fall outside the measured time.
  glFinish();
  gl.swap();
}

double finishedFrameNanos(Engine& engine, render::GlContext& gl, int reps) {
  return nanosPerCall([&] { finishedFrame(engine, gl); }, reps);
}

}  // namespace tw::bench
