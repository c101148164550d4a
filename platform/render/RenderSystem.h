// RenderSystem: draws the scene in the engine's render phase when a GL context is current; headless it keeps
// the scene's lighting environment and makes no GL call.
// Each frame: one walk of the scene in world order (DrawList), then every enabled camera: first those with a
// target texture, then those drawing to the screen, each group by ascending depth. Per camera: clear (sky,
// colour, depth or nothing), opaque meshes, blended meshes, then 3D text and particles. Blended things go
// farthest first, so that nearer ones blend over them; equal distances keep world order. A pass with nothing to
// draw is left out: the shadow map when nothing in reach casts one, and the screen's off-screen picture (its
// resolution scale and multisampling) when the screen's cameras would only clear and show the sky; they then
// draw straight into the window. What each frame asks of the GL is counted (FrameCounter.h, lastFrame).
// After render() the window's framebuffer is bound with the viewport over it, depth test, culling and blending
// off, ready for the UI drawn in the GUI phase (which clears the stencil where its masks test it).
#pragma once
#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/FrameCounter.h"
#include "platform/render/RenderSettings.h"

namespace tw::render {

class RenderSystem : public EngineSystem {
 public:
  static RenderSystem& get() { return Engine::get().system<RenderSystem>(); }
  RenderSystem();
  ~RenderSystem() override;

  Environment& environment() { return environment_; }
  // The counts of the frame drawn last (FrameCounter.h), UI included; read after the frame.
  const FrameStats& lastFrame() const { return FrameCounter::stats(); }
  // Whether frames count the fragments they draw (fragmentsPerPixel); off by default, since reading the count
  // makes the frame's end wait for the GL.
  void countFragments(bool on) { countFragments_ = on; }

  void render() override;
  void endFrame() override;
  void sceneWillUnload() override;  // the next scene starts from the default environment

 private:
  struct Gpu;
  std::unique_ptr<Gpu> gpu_;  // GL objects, made in the first frame that has a context
  Environment environment_;
  bool countFragments_ = false;
  unsigned fragmentQuery_ = 0;  // running from the render phase to the frame's end while counting
};

}  // namespace tw::render
