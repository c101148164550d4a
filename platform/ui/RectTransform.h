// RectTransform: where a widget sits in its parent's rectangle (anchors, pivot, size, position), in layout
// units of its canvas. The object's local scale (x, y) and its turn about z act about the pivot and carry
// down to the children, so scaling a frame scales everything inside it.
//
// Frames: a widget's rectangle is laid out in its parent's "content frame"; the widget's own content frame is
// that frame turned and scaled about the widget's pivot. The root canvas's content frame is the canvas itself
// (origin lower left, layout units; one unit is Canvas::scaleFactor() pixels).
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tw {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: lower left corner (top left for GUI boxes in pixels)
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
  bool operator==(const Rect&) const = default;
};

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const;  // this after o
  Affine2 inverse() const;                    // identity when singular
  static Affine2 translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 rotation(float degrees);     // anticlockwise
  static Affine2 scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
};

// Where a widget's content frame sits: its rectangle in that frame, and the map from the frame to the canvas.
struct RectFrame {
  Rect rect;            // layout units of the frame
  Affine2 toCanvas;     // frame -> canvas units
};

class RectTransform : public Component {
  TW_CLASS(RectTransform, Component)
 public:
  Vec2 anchorMin{0.5f, 0.5f};      // 0..1 of the parent rectangle
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};          // 0..1 of this rectangle
  Vec2 sizeDelta{100, 100};        // size beyond the anchors' span, layout units
  Vec2 anchoredPosition{0, 0};     // pivot offset from the anchors' reference point

  // This widget's rectangle in canvas units (origin lower left of the canvas), scale included; the bounds of
  // the turned rectangle when the widget or a parent is turned.
  Rect rectInCanvas() const;
  // The size of the rectangle before scale.
  Vec2 size() const;
  // Where the widget's pivot is on the canvas, and moving the widget (its anchoredPosition) so it is there.
  Vec2 pivotInCanvas() const;
  void setPivotInCanvas(Vec2 canvasPoint);
  // True when the canvas point lies on the widget's (turned, scaled) rectangle.
  bool containsCanvasPoint(Vec2 canvasPoint) const;

  // The rectangle in the parent's content frame `parent` (before this widget's own scale and turn).
  Rect localRectIn(const Rect& parent) const;
  // The widget's own content frame, given its parent's.
  RectFrame frameIn(const RectFrame& parent) const;
};

class Canvas;

namespace ui {
// The content frame of `o`'s parent: the nearest ancestor with a RectTransform or a Canvas, else the screen.
RectFrame parentFrame(const SceneObject& o);
// The content frame of `o` itself (a root canvas's is the whole canvas; an object without a RectTransform
// passes its parent's through).
RectFrame contentFrame(const SceneObject& o);
// The canvas that `o` is drawn on (its nearest ancestor-or-self root canvas), or null.
Canvas* canvasOf(const SceneObject& o);
// The four corners (lower left, lower right, upper right, upper left) of `r` through `m`.
void corners(const Rect& r, const Affine2& m, Vec2 out[4]);
}  // namespace ui

}  // namespace tw
