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
  // How the layout scales to the screen.
  enum ScreenMatchMode {
    MatchWidthOrHeight = 0,  // blends the width and height ratios by matchWidthOrHeight
    Expand = 1,              // the smaller ratio: the whole reference rectangle fits on any screen, and the
                             // layout gains room along the screen's longer side (portrait or landscape alike)
    Shrink = 2,              // the larger ratio: the reference rectangle covers the screen
  };
  Vec2 referenceResolution{1920, 1080};  // = 1920 x 1080: pixels the layout is made for
  int screenMatchMode = MatchWidthOrHeight;  // = MatchWidthOrHeight
  float matchWidthOrHeight = 0.5f;      // = 0.5: 0 scales with width, 1 with height (MatchWidthOrHeight only)
  int sortingOrder = 0;                 // = 0: higher draws later (on top)
  // Pixels per layout unit on the current screen.
  float scaleFactor() const;

  // Enabled canvases are drawn and take pointer input (UiSystem keeps the list).
  void onEnabled() override;
  void onDisabled() override;
};

}  // namespace tw
