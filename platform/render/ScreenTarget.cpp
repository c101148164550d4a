#include "platform/render/ScreenTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/FrameCounter.h"
#include "platform/render/GlTexture.h"

namespace tw::render {
namespace {
const char* kStretchVertex = R"(
out vec2 vUv;
void main() {
  // A strip of two triangles over the window; the picture's corners land on the window's.
  vec2 p = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* kStretchFragment = R"(
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 oColor;
void main() {
  oColor = texture(uPicture, vUv);
}
)";
}  // namespace

ScreenTarget::~ScreenTarget() {
  release();
  if (stretchVao_ && stamp_.isCurrent()) glDeleteVertexArrays(1, &stretchVao_);
}

void ScreenTarget::release() {
  if (stamp_.isCurrent()) {
    if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (drawColor_) {
      if (drawColorIsTexture()) glDeleteTextures(1, &drawColor_);
      else glDeleteRenderbuffers(1, &drawColor_);
    }
    if (drawDepth_) glDeleteRenderbuffers(1, &drawDepth_);
    if (resolveColor_) glDeleteTextures(1, &resolveColor_);
  } else {
    stretchVao_ = 0;  // went with its context
  }
  drawFbo_ = drawColor_ = drawDepth_ = resolveFbo_ = resolveColor_ = 0;
}

void ScreenTarget::prepare(int ww, int wh, float scale, int samples) {
  ww = std::max(ww, 1), wh = std::max(wh, 1);
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples = std::clamp(samples, 0, int(maxSamples));
  int w = std::max(1, int(std::lround(float(ww) * std::clamp(scale, 0.1f, 1.0f))));
  int h = std::max(1, int(std::lround(float(wh) * std::clamp(scale, 0.1f, 1.0f))));
  bool same = stamp_.isCurrent() && ww == windowWidth_ && wh == windowHeight_ && w == width_ && h == height_ &&
              samples == samples_;
  if (same) return;
  release();
  stamp_ = GlStamp::now();
  windowWidth_ = ww, windowHeight_ = wh, width_ = w, height_ = h, samples_ = samples;
  if (w == ww && h == wh && samples == 0) return;  // straight into the window

  drawColor_ = drawColorIsTexture() ? makeTexture({.width = w, .height = h}) : makeRenderbuffer(GL_RGBA8, w, h, samples);
  drawDepth_ = makeRenderbuffer(GL_DEPTH24_STENCIL8, w, h, samples);
  Attachments draw{.depthBuffer = drawDepth_, .depthHasStencil = true};
  (drawColorIsTexture() ? draw.colorTexture : draw.colorBuffer) = drawColor_;
  drawFbo_ = drawColor_ ? makeFramebuffer(draw) : 0;
  bool ok = drawFbo_ != 0;
  if (ok && samples > 0) {
    resolveColor_ = makeTexture({.width = w, .height = h});
    resolveFbo_ = resolveColor_ ? makeFramebuffer({.colorTexture = resolveColor_}) : 0;
    ok = resolveFbo_ != 0;
  }
  if (ok) ok = ensureStretch();
  if (!ok) {
    log::warning("The driver refuses a " + std::to_string(w) + " x " + std::to_string(h) + " picture with " +
                 std::to_string(samples) + " samples; drawing straight to the window");
    release();
    width_ = ww, height_ = wh, samples_ = samples;
  }
}

bool ScreenTarget::ensureStretch() {
  if (stretch_.ready() && stretchVao_) return true;
  if (!stretch_.build("screen stretch", kStretchVertex, kStretchFragment)) return false;
  uPicture_ = stretch_.uniform("uPicture");
  glGenVertexArrays(1, &stretchVao_);
  return stretchVao_ != 0;
}

void ScreenTarget::bind() {
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  if (drawFbo_) FrameCounter::offscreenPass();
  glViewport(0, 0, width_, height_);
}

void ScreenTarget::present() {
  if (!drawFbo_) return;
  unsigned picture = drawColor_;
  if (resolveFbo_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    picture = resolveColor_;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth_, windowHeight_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  stretch_.use();
  glUniform1i(uPicture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture);
  FrameCounter::texture(picture);
  glBindVertexArray(stretchVao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  FrameCounter::draw(2);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace tw::render
