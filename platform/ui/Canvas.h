// Canvas: the root of a user-interface layer drawn in screen space, scaled from its reference resolution.
// Enabling and disabling the canvas shows and hides the whole layer. Only a canvas with no canvas above it
// is a layer of its own; one inside another is part of that layer.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tw {

class Canvas : public Behaviour {
  TW_CLASS(Canvas, Behaviour)
 public:
  Vec2 referenceResolution{1920, 1080};  // pixels the layout is made for
  float matchWidthOrHeight = 0.5f;      // 0 scales with width, 1 with height
  int sortingOrder = 0;                 // higher draws later (on top)
  // Pixels per layout unit on the current screen.
  float scaleFactor() const;

  // Enabled canvases are drawn and take pointer input (UiSystem keeps the list).
  void onEnabled() override;
  void onDisabled() override;
};

}  // namespace tw
