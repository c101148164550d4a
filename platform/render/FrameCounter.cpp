#include "platform/render/FrameCounter.h"

namespace tw::render {
namespace {
FrameStats counts;
unsigned lastProgram = 0, lastTexture = 0;
}  // namespace

void FrameCounter::begin() {
  counts = {};
  lastProgram = lastTexture = 0;
}

FrameStats& FrameCounter::stats() { return counts; }

void FrameCounter::draw(int64_t triangles) {
  counts.drawCalls++;
  counts.triangles += triangles;
}

void FrameCounter::program(unsigned name) {
  if (name == lastProgram) return;
  lastProgram = name;
  counts.shaderSwitches++;
}

void FrameCounter::texture(unsigned name) {
  if (name == lastTexture) return;
  lastTexture = name;
  counts.textureSwitches++;
}

void FrameCounter::offscreenPass() { counts.offscreenPasses++; }

}  // namespace tw::render
