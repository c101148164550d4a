/*
 * Keeps two states apart: created_, which Create() and Release() switch, and the GL objects, which
 * ensureGl() makes when they are wanted. The accessors for the framebuffer and the colour texture
 * go through ensureGl(), so a changed width, height or depth, or a stamp that is no longer
 * current, leads to a rebuild on the next use. Texture and framebuffer names should therefore be
 * fetched again for each use, not stored.
 */
#include "platform/render/RenderTexture.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/Component.h"  // castSelf, which the record builder uses
#include "platform/core/Log.h"
#include "platform/render/GlTexture.h"

namespace tw {

TW_BIND_RECORD(RenderTexture) {
  b.field("width", &RenderTexture::width);
  b.field("height", &RenderTexture::height);
  b.field("depth", &RenderTexture::depth);
}

RenderTexture::RenderTexture(int w, int h, int d) : width(w), height(h), depth(d) {}

RenderTexture::~RenderTexture() { releaseGl(); }

bool RenderTexture::Create() {
  if (width < 1 || height < 1 || width > 8192 || height > 8192) {
    log::warning("RenderTexture " + (assetName.empty() ? std::string() : "\"" + assetName + "\" ") + "of " +
                 std::to_string(width) + " x " + std::to_string(height) + " pixels: clamped to 1..8192");
    width = std::clamp(width, 1, 8192);
    height = std::clamp(height, 1, 8192);
  }
  created_ = true;
  if (render::GlContext::exists()) ensureGl();
  // Stays true even if GL refused the size; that shows up as false from bindFramebuffer() or 0
  // from colorTexture().
  return created_;
}

void RenderTexture::Release() {
  releaseGl();
  created_ = false;
}

void RenderTexture::releaseGl() {
  // Names are deleted only while their stamp is current, since the same numbers could belong to
  // other objects in a new context. They are forgotten either way.
  if (stamp_.isCurrent()) {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
  }
  fbo_ = color_ = depthBuffer_ = 0;
  glWidth_ = glHeight_ = glDepth_ = 0;
  glFailed_ = false;
}

bool RenderTexture::ensureGl() {
  if (!created_ || !render::GlContext::exists()) return false;
  bool sameSize = glWidth_ == width && glHeight_ == height && glDepth_ == depth;
  if (fbo_ && stamp_.isCurrent() && sameSize) return true;
  if (glFailed_ && sameSize && stamp_.isCurrent()) return false;  // reported once already
  releaseGl();
  glFailed_ = false;
  stamp_ = render::GlStamp::now();
  color_ = render::makeTexture({.width = width, .height = height});
  render::Attachments parts{.colorTexture = color_};
  if (depth > 0) {
    // A depth of 24 or more gets a packed depth and stencil buffer; 1 to 23 gets 16 bits without
    // stencil.
    bool withStencil = depth >= 24;
    depthBuffer_ = render::makeRenderbuffer(withStencil ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16, width, height, 0);
    parts.depthBuffer = depthBuffer_;
    parts.depthHasStencil = withStencil;
  }
  fbo_ = render::makeFramebuffer(parts);
  bool complete = fbo_ != 0;
  if (!complete) {
    log::error("RenderTexture of " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels: the GL framebuffer is incomplete");
    releaseGl();
    // Set after releaseGl(), which zeroes these fields and the failure flag. Together they make
    // the next call with the same size return early.
    glWidth_ = width, glHeight_ = height, glDepth_ = depth;
    glFailed_ = true;
    return false;
  }
  glWidth_ = width, glHeight_ = height, glDepth_ = depth;
  return true;
}

bool RenderTexture::bindFramebuffer() {
  if (!ensureGl()) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  return true;
}

unsigned RenderTexture::colorTexture() { return ensureGl() ? color_ : 0; }
unsigned RenderTexture::framebuffer() { return ensureGl() ? fbo_ : 0; }

}  // namespace tw
