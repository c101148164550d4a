/*
 * Copies the window's picture out of GL and stores it as a PNG. writeScreenshot() selects the back
 * buffer, readPixels() fetches its rows, and writePng() turns them over before encoding. GL
 * settings changed for reading the pixels are put back, except the window's read buffer, which
 * stays on the back buffer.
 */
#include "platform/render/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

#include "platform/render/GlContext.h"

namespace tw::render {

std::vector<uint8_t> readPixels(int width, int height) {
  // A negative side counts as zero, which yields an empty result and no GL call.
  std::vector<uint8_t> pixels(size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 4);
  if (pixels.empty()) return pixels;
  GLint alignment = 4;
  glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glPixelStorei(GL_PACK_ALIGNMENT, alignment);
  return pixels;
}

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return false;
  // The file's first row is the top one; GL's is the bottom one.
  const size_t row = size_t(width) * 4;
  std::vector<uint8_t> flipped(row * size_t(height));
  // With height 3, rows 0, 1 and 2 come from rows 2, 1 and 0.
  for (int y = 0; y < height; ++y) std::memcpy(&flipped[size_t(y) * row], &rgba[size_t(height - 1 - y) * row], row);
  return stbi_write_png(path.c_str(), width, height, 4, flipped.data(), int(row)) != 0;
}

bool writeScreenshot(const std::string& path, std::string* why) {
  int w = 0, h = 0;
  if (!GlContext::drawableSize(w, h)) {
    if (why) *why = "no GL context";
    return false;
  }
  GLint previous = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // The back buffer holds the finished frame before the swap, so this must run between drawing and
  // swapping.
  glReadBuffer(GL_BACK);
  std::vector<uint8_t> pixels = readPixels(w, h);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previous));
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the window shows no transparency
  if (!writePng(path, w, h, pixels)) {
    if (why) *why = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace tw::render
