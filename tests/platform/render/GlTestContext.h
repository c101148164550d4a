// Render tests' fixture: a hidden window with a GL context on SDL's offscreen (EGL) driver, then an engine.
// A test skips, saying why, only when no GL context can be made at all.
// With TW_TEST_GLES set, every test draws with an OpenGL ES 3.0 context.
// With TW_DUMP_DIR set, every picture a test reads back is also written there as a PNG, to look at.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/render/GlContext.h"

namespace tw {
class RenderTexture;
}

namespace tw::render_test {

struct Rgba {
  int r = -1, g = -1, b = -1, a = -1;
  // Within `tolerance` of `c` (0..1 channels) in red, green and blue.
  bool near(Color c, int tolerance = 3) const {
    auto close = [&](int v, float f) { return std::abs(v - int(f * 255.0f + 0.5f)) <= tolerance; };
    return close(r, c.r) && close(g, c.g) && close(b, c.b);
  }
};
std::ostream& operator<<(std::ostream& os, const Rgba& p);

// Pixels bottom row first, as GL reads them: at(0, 0) is the bottom-left pixel.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  Rgba at(int x, int y) const;
};

// Whether drawing tests are to use OpenGL ES 3.0 contexts (TW_TEST_GLES is set): every test that opens a
// context of its own asks for one the same way.
inline bool testsWantGlEs() { return std::getenv("TW_TEST_GLES") != nullptr; }

class GlTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // What a render texture holds now.
  Picture read(RenderTexture& texture);
  // What the window's back buffer holds now (the frame just drawn).
  Picture readScreen();
  // Closes the GL context and opens a new one, as a phone's lost context forces; false (and `why`) if none opens.
  bool reopenContext(std::string* why = nullptr);
  // Loads a fixture scene file from tests/fixtures.
  void loadFixture(const std::string& name);

  int windowWidth = 64, windowHeight = 64;  // set before SetUp to change
  bool openGlEs = false;                    // an OpenGL ES 3.0 context, as phones have
  std::unique_ptr<render::GlContext> gl;
  std::unique_ptr<Engine> engine;
};

}  // namespace tw::render_test
