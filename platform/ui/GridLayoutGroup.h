// GridLayoutGroup: lays out the active children in a grid of equal cells, row by row from the upper left.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tw {

class GridLayoutGroup : public Behaviour {
  TW_CLASS(GridLayoutGroup, Behaviour)
 public:
  Vec2 cellSize{100, 100};   // layout units
  Vec2 spacing{0, 0};
  Vec2 padding{0, 0};        // left and top
  int constraintCount = 0;   // columns; 0 fits as many as the width holds

  // Places every active child's RectTransform. Runs every frame; cheap for the handful of cells menus use.
  void layout();
  void onAfterFrame() override { layout(); }
  void onStart() override { layout(); }
};

}  // namespace tw
