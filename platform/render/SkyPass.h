// SkyPass: fills a camera's picture with its sky material (gradient or picture) along each pixel's view direction,
// worked out at the corners of a grid over the screen and blended across each cell.
#pragma once
#include "platform/render/GlShader.h"
#include "platform/render/Mat4.h"

namespace tw {
class SkyMaterial;
}

namespace tw::render {

class SkyPass {
 public:
  SkyPass() = default;
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  // Draws on the far plane of the bound target, where its depth is still clear (call after the opaque meshes);
  // with `depthTested` false, over the whole target.
  void draw(const SkyMaterial& sky, const Mat4& viewProjection, bool depthTested = true);

 private:
  // One program for the gradient, one for a picture, so neither pays for the other's branch.
  struct Program {
    GlShader shader;
    bool tried = false;
    int inverse = -1, top = -1, horizon = -1, bottom = -1, exponent = -1, exposure = -1, tint = -1, texture = -1;
  };
  bool ensureGl(bool textured);
  Program programs_[2];
  unsigned vao_ = 0;
  GlStamp stamp_;
};

}  // namespace tw::render
