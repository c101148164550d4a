// ScrollRect: a view (this widget's rectangle) that scrolls its content widget. Positions are normalised
// (0 = left/bottom, 1 = right/top). Dragging past an end stretches like a rubber band, and the content springs
// back over `elasticity` seconds of real time once the drag ends.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class ScrollRect : public Behaviour {
  TW_CLASS(ScrollRect, Behaviour)
 public:
  ObjectRef content;           // the object that moves
  bool horizontal = true;
  bool vertical = true;
  float elasticity = 0.1f;     // seconds to spring back after a drag past the edge; 0 stops dead at the edge

  Vec2 normalizedPosition() const { return position_; }
  void setNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return position_.x; }
  void setHorizontalNormalizedPosition(float v) { setNormalizedPosition({v, position_.y}); }
  float verticalNormalizedPosition() const { return position_.y; }
  void setVerticalNormalizedPosition(float v) { setNormalizedPosition({position_.x, v}); }

  // Dragging, driven by the pointer; `delta` is in canvas units.
  void beginDrag();
  void dragBy(Vec2 delta);
  void endDrag();
  bool dragging() const { return dragging_; }
  // How far the content is pulled past its ends, canvas units (0 when at rest).
  Vec2 stretch() const { return stretch_; }

  // Springs back, then moves the content to the position.
  void onAfterFrame() override;
  void onDisabled() override;

 private:
  // Content size minus view size on each axis, canvas units.
  Vec2 scrollRange() const;
  void placeContent();

  Vec2 position_{0, 1};
  Vec2 stretch_{0, 0};        // shown pull past the ends (after the rubber band)
  Vec2 stretchSpeed_{0, 0};   // units a second while springing back
  Vec2 pull_{0, 0};           // content offset the drag asks for, before the ends and the rubber band
  bool dragging_ = false;
};

}  // namespace tw
