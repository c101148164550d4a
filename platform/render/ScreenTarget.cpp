/*
 * Chooses between drawing into the window and into an off-screen picture that is copied there
 * afterwards. drawFbo_ carries the choice: 0 is GL's name for the window's framebuffer, so bind()
 * needs no branch and present() has nothing to copy. A frame calls prepare(), bind(), its drawing
 * and then present(), and the buffers are kept until the window, scale or sample count changes.
 */
#include "platform/render/ScreenTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/GlTexture.h"

namespace tw::render {

ScreenTarget::~ScreenTarget() { release(); }

void ScreenTarget::release() {
  if (stamp_.isCurrent()) {
    if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (drawColor_) glDeleteRenderbuffers(1, &drawColor_);
    if (drawDepth_) glDeleteRenderbuffers(1, &drawDepth_);
    if (resolveColor_) glDeleteRenderbuffers(1, &resolveColor_);
  }
  drawFbo_ = drawColor_ = drawDepth_ = resolveFbo_ = resolveColor_ = 0;
}

void ScreenTarget::prepare(int ww, int wh, float scale, int samples) {
  ww = std::max(ww, 1), wh = std::max(wh, 1);
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples = std::clamp(samples, 0, int(maxSamples));
  // A 1920 x 1080 window at scale 0.75 gives 1440 x 810. The lower bounds keep each side at one
  // pixel or more.
  int w = std::max(1, int(std::lround(float(ww) * std::clamp(scale, 0.1f, 1.0f))));
  int h = std::max(1, int(std::lround(float(wh) * std::clamp(scale, 0.1f, 1.0f))));
  bool same = stamp_.isCurrent() && ww == windowWidth_ && wh == windowHeight_ && w == width_ && h == height_ &&
              samples == samples_;
  if (same) return;
  release();
  stamp_ = GlStamp::now();
  windowWidth_ = ww, windowHeight_ = wh, width_ = w, height_ = h, samples_ = samples;
  if (w == ww && h == wh && samples == 0) return;  // straight into the window

  drawColor_ = makeRenderbuffer(GL_RGBA8, w, h, samples);
  drawDepth_ = makeRenderbuffer(GL_DEPTH24_STENCIL8, w, h, samples);
  drawFbo_ = makeFramebuffer({.colorBuffer = drawColor_, .depthBuffer = drawDepth_, .depthHasStencil = true});
  bool ok = drawFbo_ != 0;
  if (ok && samples > 0) {
    resolveColor_ = makeRenderbuffer(GL_RGBA8, w, h, 0);
    resolveFbo_ = makeFramebuffer({.colorBuffer = resolveColor_});
    ok = resolveFbo_ != 0;
  }
  if (!ok) {
    log::warning("The driver refuses a " + std::to_string(w) + " x " + std::to_string(h) + " picture with " +
                 std::to_string(samples) + " samples; drawing straight to the window");
    release();
    // After a refusal the names are 0 and the size is the window's, so bind() sets a viewport that
    // fits the window.
    stamp_ = GlStamp::now();
    width_ = ww, height_ = wh, samples_ = samples;
  }
}

void ScreenTarget::bind() {
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  glViewport(0, 0, width_, height_);
}

void ScreenTarget::present() {
  if (!drawFbo_) return;
  GLuint source = drawFbo_;
  // GL requires equal rectangles when resolving a multisampled framebuffer, so samples are first
  // merged at the same size and the stretch is a second blit.
  if (resolveFbo_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    source = resolveFbo_;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Linear filtering smooths a stretched picture; at equal size nearest copies the pixels
  // unchanged.
  bool scaled = width_ != windowWidth_ || height_ != windowHeight_;
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth_, windowHeight_, GL_COLOR_BUFFER_BIT,
                    scaled ? GL_LINEAR : GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace tw::render
