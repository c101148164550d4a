// ScrollRect: a view that scrolls its content rectangle; positions are normalised (0 = left/bottom, 1 = right/top).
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
  float elasticity = 0.1f;     // seconds to spring back after a drag past the edge

  Vec2 normalizedPosition() const { return position_; }
  void setNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return position_.x; }
  void setHorizontalNormalizedPosition(float v) { setNormalizedPosition({v, position_.y}); }
  float verticalNormalizedPosition() const { return position_.y; }
  void setVerticalNormalizedPosition(float v) { setNormalizedPosition({position_.x, v}); }

 private:
  Vec2 position_{0, 1};
};

}  // namespace tw
