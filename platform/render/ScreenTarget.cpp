#include "platform/render/ScreenTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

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
  int w = std::max(1, int(std::lround(float(ww) * std::clamp(scale, 0.1f, 1.0f))));
  int h = std::max(1, int(std::lround(float(wh) * std::clamp(scale, 0.1f, 1.0f))));
  bool same = stamp_.isCurrent() && ww == windowWidth_ && wh == windowHeight_ && w == width_ && h == height_ &&
              samples == samples_;
  if (same) return;
  release();
  stamp_ = GlStamp::now();
  windowWidth_ = ww, windowHeight_ = wh, width_ = w, height_ = h, samples_ = samples;
  if (w == ww && h == wh && samples == 0) return;  // straight into the window

  auto storage = [&](unsigned& rb, GLenum format, int n) {
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (n > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, format, w, h);
    else glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
  };
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &drawFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  storage(drawColor_, GL_RGBA8, samples);
  storage(drawDepth_, GL_DEPTH24_STENCIL8, samples);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, drawDepth_);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok && samples > 0) {
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    storage(resolveColor_, GL_RGBA8, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
    ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  if (!ok) {
    log::warning("The driver refuses a " + std::to_string(w) + " x " + std::to_string(h) + " picture with " +
                 std::to_string(samples) + " samples; drawing straight to the window");
    release();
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
  if (resolveFbo_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    source = resolveFbo_;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  bool scaled = width_ != windowWidth_ || height_ != windowHeight_;
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth_, windowHeight_, GL_COLOR_BUFFER_BIT,
                    scaled ? GL_LINEAR : GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace tw::render
