#include "tests/platform/render/GlTestContext.h"

#include <epoxy/gl.h>

#include "platform/core/SceneLoader.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screenshot.h"

namespace tw::render_test {

std::ostream& operator<<(std::ostream& os, const Rgba& p) {
  return os << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

Rgba Picture::at(int x, int y) const {
  // Outside the picture the result keeps its default of -1 in each channel.
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void GlTest::SetUp() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string why;
  if (!reopenContext(&why)) GTEST_SKIP() << "no GL context can be made here: " << why;
  engine = std::make_unique<Engine>();
  engine->app().headless = false;
  engine->app().screenWidth = windowWidth;
  engine->app().screenHeight = windowHeight;
}

bool GlTest::reopenContext(std::string* why) {
  gl.reset();
  render::WindowSpec want;
  want.width = windowWidth, want.height = windowHeight, want.visible = false, want.vsync = false;
  want.preferEs = openGlEs || testsWantGlEs();
  gl = render::GlContext::open(want, why);
  return gl != nullptr;
}

Picture GlTest::read(RenderTexture& texture) {
  Picture p;
  unsigned fbo = texture.framebuffer();
  if (!fbo) return p;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  p.width = texture.width, p.height = texture.height;
  p.rgba = render::readPixels(p.width, p.height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  if (const char* dir = std::getenv("TW_DUMP_DIR")) {
    static int n = 0;
    render::writePng(std::string(dir) + "/texture" + std::to_string(n++) + ".png", p.width, p.height, p.rgba);
  }
  return p;
}

Picture GlTest::readScreen() {
  Picture p;
  render::GlContext::drawableSize(p.width, p.height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  p.rgba = render::readPixels(p.width, p.height);
  if (const char* dir = std::getenv("TW_DUMP_DIR")) {
    static int n = 0;
    render::writePng(std::string(dir) + "/screen" + std::to_string(n++) + ".png", p.width, p.height, p.rgba);
  }
  return p;
}

void GlTest::loadFixture(const std::string& name) {
  // A failed assert leaves only this function; the calling test goes on.
  ASSERT_TRUE(engine->scenes().loadFileNow(std::string(TW_TEST_DIR) + "/fixtures/" + name)) << name;
}

}  // namespace tw::render_test
