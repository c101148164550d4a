// ShadowMap: the main light's depth picture for one camera's pass, and the light projection fitted around the
// part of that camera's view that shadows reach. The projection is snapped to whole shadow-map texels so that
// shadow edges hold still while the camera moves.
#pragma once
#include "platform/render/GlContext.h"
#include "platform/render/Mat4.h"

namespace tw::render {

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Makes a `size` x `size` depth texture (re-made when the size changes); false if the driver refuses.
  bool prepare(int size);
  // Binds the map's framebuffer with its viewport, cleared to the far depth.
  void beginDrawing();
  unsigned texture() const { return texture_; }
  int size() const { return size_; }

  // World -> light clip space covering the view of `cameraViewProjection` (whose far plane should be the shadow
  // distance), lit along `lightTravel`; casters up to `reachBehind` units further towards the light still cast.
  static Mat4 fit(const Mat4& cameraViewProjection, Vec3 lightTravel, int size, float reachBehind = 100);

 private:
  void release();
  unsigned fbo_ = 0, texture_ = 0;
  int size_ = 0;
  GlStamp stamp_;
};

}  // namespace tw::render
