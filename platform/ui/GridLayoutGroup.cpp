/*
 * Fits the active children into a grid by turning a running index into a row and column, then
 * overwriting each child's anchors, pivot, size and position.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace tw {

TW_BIND(GridLayoutGroup) {
  b.field("cellSize", &GridLayoutGroup::cellSize);
  b.field("spacing", &GridLayoutGroup::spacing);
  b.field("padding", &GridLayoutGroup::padding);
  b.field("constraintCount", &GridLayoutGroup::constraintCount);
}

void GridLayoutGroup::layout() {
  auto* own = object().getComponent<RectTransform>();
  float width = own ? own->size().x : cellSize.x;
  // The last column has no spacing after it, so one is added back: width 430, padding 10, cells
  // 100 and spacing 10 give (430 - 10 + 10) / 110, so 3 columns.
  int columns = constraintCount > 0
                    ? constraintCount
                    : std::max(1, int((width - padding.x + spacing.x) / std::max(1.0f, cellSize.x + spacing.x)));
  int i = 0;
  for (SceneObject* child : object().children()) {
    if (!child->activeSelf()) continue;
    auto* rt = child->getComponent<RectTransform>();
    if (!rt) continue;
    int row = i / columns, col = i % columns;
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->sizeDelta = cellSize;
    rt->anchoredPosition = {padding.x + col * (cellSize.x + spacing.x), -padding.y - row * (cellSize.y + spacing.y)};
    ++i;
  }
}

}  // namespace tw
