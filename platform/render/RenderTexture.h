// RenderTexture: an off-screen picture that a camera draws into and a material shows (the minimap).
// Its storage is created and released explicitly; the GL objects behind it are made when it is created with a
// GL context current, or on first use once one exists, so headless runs keep the same "is created" state.
//   auto rt = std::make_shared<RenderTexture>(200, 150, 24);
//   rt->Create(); camera->targetTexture = rt; material->mainTexture = rt;
// As an asset: content/assets/NAME.json {"type": "RenderTexture", "width": 256, "height": 256, "depth": 24}.
#pragma once
#include <memory>
#include <string>

#include "platform/core/Reflection.h"
#include "platform/render/GlContext.h"

namespace tw {

class RenderTexture {
  TW_RECORD(RenderTexture)
 public:
  static constexpr const char* kAssetType = "RenderTexture";

  RenderTexture() = default;
  // `width`, `height` pixels [Limit: 1 to 8192]; `depth` bits of the depth buffer: 0, 16 or 24 (24 adds stencil).
  RenderTexture(int width, int height, int depth);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int width = 256;    // pixels; default 256
  int height = 256;   // pixels; default 256
  int depth = 24;     // depth-buffer bits; default 24
  std::string assetName;  // the asset it was read from; empty when made in code or written inline

  // Creates the storage; true when it exists afterwards. A size outside the limits is clamped (and logged).
  bool Create();
  // Frees the storage; IsCreated() is false afterwards. Safe to call when not created.
  void Release();
  bool IsCreated() const { return created_; }

  // GL side (render system, UI): binds its framebuffer for drawing, making the GL objects if needed;
  // false without a context or when not created.
  bool bindFramebuffer();
  // The colour texture's GL name, made if needed; 0 without a context or when not created.
  unsigned colorTexture();
  unsigned framebuffer();

 private:
  bool ensureGl();
  void releaseGl();
  bool created_ = false;
  bool glFailed_ = false;  // the driver refused this size; not tried again until it changes
  unsigned fbo_ = 0, color_ = 0, depthBuffer_ = 0;
  int glWidth_ = 0, glHeight_ = 0, glDepth_ = 0;
  render::GlStamp stamp_;
};

using RenderTextureRef = std::shared_ptr<RenderTexture>;

}  // namespace tw

#include "platform/render/RenderAssets.h"
