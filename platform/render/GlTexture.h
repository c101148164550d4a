// GlTexture: the one place GL textures, renderbuffers and framebuffers are made, so their formats, filtering and
// the bindings they leave behind are decided once. Each call keeps the current bindings as they were.
#pragma once
#include <cstdint>

namespace tw::render {

enum class TexelFormat { Rgba8, R8, Depth24 };

struct TextureDef {
  int width = 1, height = 1;
  TexelFormat format = TexelFormat::Rgba8;
  const void* pixels = nullptr;  // rows in GL order (first row at t = 0); null: zeros
  bool mipmaps = false;          // linear-mipmap filtering with levels built from `pixels`
  int maxLevel = -1;             // highest mip level kept; -1: all
  bool repeat = false;           // wrap instead of clamping to the edge
  bool depthCompare = false;     // a shadow sampler's comparison (depth formats)
};

// A new texture, or 0 when the driver refuses it.
unsigned makeTexture(const TextureDef& def);
// Replaces a rectangle of RGBA texels in level 0 of `texture`.
void updateTexture(unsigned texture, int x, int y, int width, int height, const uint8_t* rgba);
void rebuildMipmaps(unsigned texture);

// Renderbuffer storage (GL_RGBA8, GL_DEPTH24_STENCIL8, ...) with `samples` samples (0: single).
unsigned makeRenderbuffer(unsigned format, int width, int height, int samples);

// What a framebuffer draws into; zero names are left out. Without colour it reads and draws no colour buffer.
struct Attachments {
  unsigned colorTexture = 0, colorBuffer = 0;
  unsigned depthTexture = 0, depthBuffer = 0;
  bool depthHasStencil = false;  // the depth buffer holds the stencil too
};
// A complete framebuffer over `a`, or 0 (nothing kept) when the driver finds it incomplete.
unsigned makeFramebuffer(const Attachments& a);

}  // namespace tw::render
