// KeepClear: a creature that stands off the level's vehicle instead of walking into it. Its agent chases a point
// (a seated rider rides at the bus's middle), and its solid body would shove the bus; so while its agent's edge
// is within `margin` of the vehicle's box (the vehicle's BoxCollider, seen from above) the agent is stopped, and
// it walks on once the vehicle has moved off. Only the stop flag is touched: the chase keeps its destination.
#pragma once
#include "platform/core/Component.h"

namespace tw {

class KeepClear : public Behaviour {
  TW_CLASS(KeepClear, Behaviour)
 public:
  float margin = 1;  // = 1  units kept between the agent's edge and the vehicle's box

  // How far the edge of a creature of `radius` at `at` stands from `vehicle`'s box, seen from above (0 inside).
  static float gapTo(const SceneObject& vehicle, Vec3 at, float radius);
  void onFrame() override;
};

}  // namespace tw
