// CanvasRenderer: turns the canvases' widget trees into UiBatch geometry, in hierarchy order: images (simple,
// 9-sliced, filled horizontally, vertically or radially; tinted by a button on the same object), texts, and
// masks that clip their children to their image's shape. Pictures and glyphs go into shared atlas textures on
// first use and stay for the renderer's life.
#pragma once
#include <map>
#include <vector>

#include "platform/ui/PictureAtlas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBatch.h"

namespace tw {

class Canvas;
class Image;
class Text;

class CanvasRenderer {
 public:
  // Draws `canvases` in order over the current GL context's window; returns the draw calls made
  // (0 when GL is not usable).
  int draw(const std::vector<Canvas*>& canvases);
  UiBatch& batch() { return batch_; }
  int lastDrawCalls() const { return lastDrawCalls_; }

 private:
  void drawTree(SceneObject& o, const RectFrame& parent, bool isRoot, int maskLevel);
  void drawImage(const Image& image, const RectFrame& frame, Color color);
  void drawText(const Text& text, const RectFrame& frame);

  UiBatch batch_;
  PictureAtlas pictures_;
  Affine2 toScreen_;  // the current canvas's units -> screen pixels (origin top left)
  int lastDrawCalls_ = 0;
};

namespace ui {
// The outline of a radial fill of `amount` (0..1) over the unit square, as a fan around the centre: from
// straight down, clockwise. Empty for 0.
std::vector<Vec2> radialFillFan(float amount);
}  // namespace ui

}  // namespace tw
