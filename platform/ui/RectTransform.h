// RectTransform: where a widget sits in its parent's rectangle (anchors, pivot, size, position), in layout
// units of its canvas. The object's own local scale scales it about the pivot.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tw {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: lower left corner
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
};

class RectTransform : public Component {
  TW_CLASS(RectTransform, Component)
 public:
  Vec2 anchorMin{0.5f, 0.5f};      // 0..1 of the parent rectangle
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};          // 0..1 of this rectangle
  Vec2 sizeDelta{100, 100};        // size beyond the anchors' span, layout units
  Vec2 anchoredPosition{0, 0};     // pivot offset from the anchors' reference point

  // This widget's rectangle in canvas units (origin lower left of the canvas), scale included.
  Rect rectInCanvas() const;
  // The size of the rectangle before scale.
  Vec2 size() const;
};

}  // namespace tw
