// ScreenTarget: where the cameras that draw to the screen draw. At full resolution without multisampling that
// is the window's own framebuffer; otherwise an off-screen one at the quality level's resolution scale and
// sample count, resolved and stretched onto the window's framebuffer when the cameras are done.
// The stretch is one textured triangle over the window rather than a framebuffer blit: a software renderer
// fills it on its fast path for plain texture copies, where a scaled blit costs it as much as the whole scene.
#pragma once
#include "platform/render/GlContext.h"
#include "platform/render/GlShader.h"

namespace tw::render {

class ScreenTarget {
 public:
  ScreenTarget() = default;
  ~ScreenTarget();
  ScreenTarget(const ScreenTarget&) = delete;
  ScreenTarget& operator=(const ScreenTarget&) = delete;

  // Sets the target up for a `windowWidth` x `windowHeight` window; `scale` in (0, 1], `samples` 0 for none.
  void prepare(int windowWidth, int windowHeight, float scale, int samples);
  void bind();            // for drawing, with the viewport over all of it
  int width() const { return width_; }
  int height() const { return height_; }
  // Whether the cameras draw straight into the window's framebuffer (full resolution without multisampling, or
  // the driver refused the off-screen one).
  bool drawsToWindow() const { return drawFbo_ == 0; }
  // Puts the picture on the window's framebuffer (nothing to do when it was drawn there). Leaves the window's
  // framebuffer bound with the viewport over it, and blending, depth, stencil, culling and scissor off.
  void present();

 private:
  void release();
  bool ensureStretch();
  // A single-sampled picture's colour is a texture the stretch reads itself; a multisampled one's a renderbuffer.
  bool drawColorIsTexture() const { return samples_ == 0; }
  int windowWidth_ = 0, windowHeight_ = 0, width_ = 0, height_ = 0, samples_ = 0;
  unsigned drawFbo_ = 0, drawColor_ = 0, drawDepth_ = 0;  // multisampled or scaled
  unsigned resolveFbo_ = 0, resolveColor_ = 0;            // single-sampled texture of a multisampled picture
  GlStamp stamp_;
  GlShader stretch_;
  unsigned stretchVao_ = 0;
  int uPicture_ = -1;
};

}  // namespace tw::render
