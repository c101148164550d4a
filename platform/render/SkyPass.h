// SkyPass: fills a camera's picture with its sky material (gradient or picture) along each pixel's view direction.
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

  // Draws on the far plane of the bound target, where its depth is still clear (call after the opaque meshes).
  void draw(const SkyMaterial& sky, const Mat4& viewProjection);

 private:
  bool ensureGl();
  GlShader shader_;
  unsigned vao_ = 0;
  GlStamp stamp_;
  int uInverse_ = -1, uTop_ = -1, uHorizon_ = -1, uBottom_ = -1, uExponent_ = -1, uExposure_ = -1, uTint_ = -1,
      uUseTexture_ = -1, uTexture_ = -1;
};

}  // namespace tw::render
