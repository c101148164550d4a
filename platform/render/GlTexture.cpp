/*
 * Creates and updates GL textures, renderbuffers and framebuffers while leaving the caller's
 * bindings in place. The texture functions do so through a scope guard that saves state on entry
 * and restores it on return; the other two save and restore one binding by hand. All of them need
 * a current context. The names returned belong to the caller, as nothing here keeps or frees them
 * after success.
 */
#include "platform/render/GlTexture.h"

#include <epoxy/gl.h>

#include <vector>

namespace tw::render {
namespace {
// What glTexImage2D needs for a format; `bytes` is the size of one texel in client memory and
// sizes the zero fill.
struct Layout {
  GLint internal;
  GLenum format, type;
  int bytes;
};
Layout layoutOf(TexelFormat f) {
  switch (f) {
    case TexelFormat::R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1};
    case TexelFormat::Depth24: return {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, 4};
    case TexelFormat::Rgba8: break;
  }
  return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4};
}

// Keeps the 2D texture binding and unpack alignment of whoever called.
struct KeepTextureBinding {
  GLint texture = 0, alignment = 4;
  KeepTextureBinding() {
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  }
  // Runs after the return value is ready, so a function holding the guard may bind and set
  // alignment freely.
  ~KeepTextureBinding() {
    glBindTexture(GL_TEXTURE_2D, GLuint(texture));
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  }
};
}  // namespace

unsigned makeTexture(const TextureDef& s) {
  KeepTextureBinding keep;
  Layout l = layoutOf(s.format);
  // Mip levels are built from level 0, so it has to hold defined texels.
  std::vector<uint8_t> zeros;
  const void* pixels = s.pixels;
  // A 256 x 256 Rgba8 texture gets 262144 zero bytes. Without mipmaps a null goes straight to GL,
  // which allocates the storage and copies nothing.
  if (!pixels && s.mipmaps) {
    zeros.assign(size_t(s.width) * size_t(s.height) * size_t(l.bytes), 0);
    pixels = zeros.data();
  }
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // Rows are read without padding. An R8 row 5 texels wide takes 5 bytes; with alignment 4 GL
  // would step 8.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, l.internal, s.width, s.height, 0, l.format, l.type, pixels);
  // Set before the mipmaps are generated, since generation stops at this level.
  if (s.maxLevel >= 0) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, s.maxLevel);
  if (s.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, s.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  GLint wrap = s.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (s.depthCompare) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // Sampling then returns the result of "reference <= stored depth" instead of the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  }
  return t;
}

void updateTexture(unsigned texture, int x, int y, int width, int height, const uint8_t* rgba) {
  KeepTextureBinding keep;
  glBindTexture(GL_TEXTURE_2D, texture);
  // RGBA rows are multiples of 4 bytes, so this alignment adds no padding.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void rebuildMipmaps(unsigned texture) {
  KeepTextureBinding keep;
  glBindTexture(GL_TEXTURE_2D, texture);
  glGenerateMipmap(GL_TEXTURE_2D);
}

unsigned makeRenderbuffer(unsigned format, int width, int height, int samples) {
  GLint previous = 0;
  glGetIntegerv(GL_RENDERBUFFER_BINDING, &previous);
  GLuint rb = 0;
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  if (samples > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  else glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, GLuint(previous));
  return rb;
}

unsigned makeFramebuffer(const Attachments& a) {
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  if (a.colorTexture) glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, a.colorTexture, 0);
  // Shares the attachment point with the texture above, so if both names are given the
  // renderbuffer replaces it. Depth below works the same way.
  if (a.colorBuffer) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, a.colorBuffer);
  GLenum depthPoint = a.depthHasStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
  if (a.depthTexture) glFramebufferTexture2D(GL_FRAMEBUFFER, depthPoint, GL_TEXTURE_2D, a.depthTexture, 0);
  if (a.depthBuffer) glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthPoint, GL_RENDERBUFFER, a.depthBuffer);
  // A depth-only target has no colour to draw or read. Both settings are stored in the framebuffer
  // object, so the caller's framebuffer keeps its own.
  if (!a.colorTexture && !a.colorBuffer) {
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
  }
  // The check looks at the bound framebuffer, so it comes before the old binding is restored.
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  if (!complete) {
    glDeleteFramebuffers(1, &fbo);
    return 0;
  }
  return fbo;
}

}  // namespace tw::render
