#include "support/BenchWindow.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "BenchRatio.h"

namespace tw::bench {

std::unique_ptr<render::GlContext> openHiddenWindow(int width, int height) {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  render::WindowSpec want;
  want.width = width, want.height = height, want.visible = false, want.vsync = false;
  return render::GlContext::open(want);
}

double finishedFrameNanos(Engine& engine, render::GlContext& gl, int reps) {
  return nanosPerCall([&] {
    engine.frame(1.0 / 60);
    glFinish();
    gl.swap();
  }, reps);
}

double medianFrameNanos(Engine& engine, render::GlContext& gl, int reps) {
  std::vector<double> frames;
  for (int i = 0; i < std::max(reps, 1); ++i) frames.push_back(finishedFrameNanos(engine, gl, 1));
  std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
  return frames[frames.size() / 2];
}

}  // namespace tw::bench
