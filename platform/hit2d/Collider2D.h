// Collider2D: the common base of the flat colliders of the user interface (polygon, edge chain, circle),
// which only ray casts see (Physics2D.h); nothing is simulated in 2D.
//
// Points are in the object's own 2D frame:
//   - on a widget (an object with a RectTransform): layout units from the widget's pivot, turned and scaled
//     with the widget, so hits come out in canvas units, the frame of RectTransform::pivotInCanvas();
//   - on any other object: x and y of its placement (the local point (x, y, 0) through its world placement,
//     read back as world x and y).
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace tw::hit2d {

struct RaycastHit2D;

class Collider2D : public Component {
  TW_CLASS(Collider2D, Component)
 public:
  // The nearest point of this collider on the ray from `origin` along the unit `direction`, within
  // `maxDistance`, all in world 2D. A ray that starts inside a polygon or circle hits at its origin.
  bool raycast(Vec2 origin, Vec2 direction, float maxDistance, RaycastHit2D& hit) const {
    return raycastIn(frame(), origin, direction, maxDistance, hit);
  }
  // The same with the collider placed by `frame`, its frame() as worked out by a caller that casts many rays
  // while nothing moves.
  virtual bool raycastIn(const Affine2& frame, Vec2 origin, Vec2 direction, float maxDistance,
                         RaycastHit2D& hit) const = 0;
  // The map from this collider's local 2D frame to world 2D (see the header comment).
  Affine2 frame() const;

  void onEnabled() override;
  void onDisabled() override;
};

}  // namespace tw::hit2d
