// RenderSystem: draws the scene in the engine's render phase when a GL context is current; headless it keeps
// the scene's lighting environment and makes no GL call.
// Each frame: one walk of the scene in world order (DrawList), then every enabled camera: first those with a
// target texture, then those drawing to the screen, each group by ascending depth. Per camera: clear (sky,
// colour, depth or nothing), opaque meshes, blended meshes, then 3D text and particles. Blended things go
// farthest first, so that nearer ones blend over them; equal distances keep world order.
// After render() the window's framebuffer is bound with the viewport over it, depth test, culling and blending
// off, ready for the UI drawn in the GUI phase (which clears the stencil where its masks test it).
#pragma once
#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/RenderSettings.h"

namespace tw::render {

struct FrameStats {
  int cameras = 0;        // cameras drawn
  int meshesDrawn = 0;    // mesh items that passed culling, summed over cameras
  int drawCalls = 0;
};

class RenderSystem : public EngineSystem {
 public:
  static RenderSystem& get() { return Engine::get().system<RenderSystem>(); }
  RenderSystem();
  ~RenderSystem() override;

  Environment& environment() { return environment_; }
  const FrameStats& lastFrame() const { return stats_; }

  void render() override;
  void sceneWillUnload() override;  // the next scene starts from the default environment

 private:
  struct Gpu;
  std::unique_ptr<Gpu> gpu_;  // GL objects, made in the first frame that has a context
  Environment environment_;
  FrameStats stats_;
};

}  // namespace tw::render
