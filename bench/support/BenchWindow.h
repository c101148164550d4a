// A hidden window for the drawing benchmarks, and the cost of one frame with its GL work finished.
#pragma once
#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/GlContext.h"

namespace tw::bench {

// A hidden, unsynced width x height window; SDL's offscreen driver (and silent audio) where there is no display.
std::unique_ptr<render::GlContext> openHiddenWindow(int width = 1280, int height = 720);
// One engine frame of 1/60 s, its GL work finished and swapped.
void finishedFrame(Engine& engine, render::GlContext& gl);
// Mean nanoseconds of one engine frame of 1/60 s, its GL work finished and swapped, over `reps` frames.
double finishedFrameNanos(Engine& engine, render::GlContext& gl, int reps);

}  // namespace tw::bench
