// The browser's first-run quality: the renderer's name decides the start, the first frames' times move it.
#include "platform/render/WebQuality.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace tw::render {
namespace {

TEST(WebQuality, SoftwareWebGlStartsLowAndAGpuInTheMiddle) {
  EXPECT_EQ(webStartingQuality("ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)"), 0);
  EXPECT_EQ(webStartingQuality("llvmpipe (LLVM 15.0.6, 256 bits)"), 0);
  EXPECT_EQ(webStartingQuality("Adreno (TM) 640"), 1);
  EXPECT_EQ(webStartingQuality("Apple GPU"), 1);
}

// Frames of `seconds` after the skipped ones, enough to decide; returns the level the probe leaves.
int probeWith(int start, double seconds, bool active = true, int frames = FrameTimeProbe::kSkipFrames + FrameTimeProbe::kCountFrames) {
  AppState app;
  app.qualityLevel = start;
  FrameTimeProbe probe(active);
  for (int i = 0; i < FrameTimeProbe::kSkipFrames; ++i) probe.frame(1.0, app);  // loading: not counted
  for (int i = FrameTimeProbe::kSkipFrames; i < frames; ++i) probe.frame(seconds, app);
  return app.qualityLevel;
}

TEST(WebQuality, TheFirstFramesMoveTheLevelOneStepOnceAndOnlyOnAFirstRun) {
  struct Case {
    int start;
    double seconds;
    int expected;
  } cases[] = {
      {1, 0.060, 0}, {0, 0.060, 0},  // too slow: down, never below 0
      {1, 0.005, 2}, {2, 0.005, 2},  // room to spare: up, never above 2
      {1, 0.020, 1},                 // fits: kept
  };
  for (const Case& c : cases) EXPECT_EQ(probeWith(c.start, c.seconds), c.expected) << c.start << " at " << c.seconds;
  EXPECT_EQ(probeWith(1, 0.060, false), 1) << "a stored choice is the player's";
  EXPECT_EQ(probeWith(1, 0.060, true, FrameTimeProbe::kSkipFrames + FrameTimeProbe::kCountFrames - 1), 1)
      << "not decided before enough frames";
  EXPECT_EQ(probeWith(2, 0.060, true, 400), 1) << "one step, once, however long the run";
}

}  // namespace
}  // namespace tw::render
