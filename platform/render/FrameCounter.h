// FrameCounter: what one frame asks of the GL, counted as it is asked, so a frame's cost can be read against a
// phone's budget without timing it: draw calls, triangles, program and texture switches, off-screen passes, and
// (when asked for, since reading it waits for the GL) fragments drawn per window pixel. Every figure depends only
// on what is drawn, never on the machine, so the same scene gives the same counts.
// The render phase starts a frame's counts; everything drawn until the next render phase (the UI, GUI boxes)
// adds to them.
#pragma once
#include <cstdint>

namespace tw::render {

struct FrameStats {
  int cameras = 0;          // cameras drawn
  int meshesDrawn = 0;      // mesh items that passed culling, summed over cameras
  int drawCalls = 0;        // glDraw* calls, every pass and the UI
  int64_t triangles = 0;    // triangles those calls submit (instances times the mesh's)
  int shaderSwitches = 0;   // programs bound for a draw that differ from the one bound before
  int textureSwitches = 0;  // textures bound for a draw (unit 0) that differ from the one bound before
  int offscreenPasses = 0;  // passes drawn into a framebuffer other than the window's: shadow map, target
                            // textures, the scaled or multisampled screen picture
  // Fragments that passed the depth and stencil tests in the frame (every pass, off-screen ones included) per
  // pixel of the window: how often each screen pixel was shaded. Only while RenderSystem::countFragments is on,
  // on desktop GL (an occlusion query); otherwise 0.
  double fragmentsPerPixel = 0;
};

class FrameCounter {
 public:
  static void begin();                      // a new frame: every count back to 0
  static FrameStats& stats();               // this frame's counts so far
  static void draw(int64_t triangles);      // one draw call
  static void program(unsigned name);       // a program bound for drawing
  static void texture(unsigned name);       // a texture bound to unit 0 for drawing
  static void offscreenPass();
};

}  // namespace tw::render
