/*
 * Works out the capsule's axis, radius and length under the object's scale. worldTip goes through
 * shapeFor again, so the tips it gives agree with the simulated shape.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"

namespace tw {

TW_BIND(CapsuleCollider) {
  b.field("center", &CapsuleCollider::center);
  b.field("radius", &CapsuleCollider::radius);
  b.field("height", &CapsuleCollider::height);
  b.field("direction", &CapsuleCollider::direction);
}

namespace {
int usableAxis(int direction) { return direction >= 0 && direction <= 2 ? direction : 1; }
float component(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
}  // namespace

ColliderShape CapsuleCollider::shapeFor(Vec3 s) const {
  if (!(radius > 0)) reportBadField("radius", "must be above 0; its absolute value is used");
  if (!(height > 0)) reportBadField("height", "must be above 0; its absolute value is used");
  if (usableAxis(direction) != direction) reportBadField("direction", "must be 0, 1 or 2; 1 (y) is used");
  int axis = usableAxis(direction);
  // The remainders pick the two axes across the capsule. For axis 1 and scale (2, 3, -4) they are
  // z and x, so across is 4: radius 0.5 becomes 2 and height 2 becomes 6.
  float across = std::max(std::fabs(component(s, (axis + 1) % 3)), std::fabs(component(s, (axis + 2) % 3)));
  ColliderShape out;
  out.kind = ColliderShape::Kind::Capsule;
  out.center = scale(center, s);
  out.radius = usableLength(radius * across);
  out.height = usableLength(height * component(s, axis));
  out.direction = axis;
  return out;
}

Vec3 CapsuleCollider::worldTip(bool top) const {
  ColliderShape sh = shapeFor(object().lossyScale());
  Vec3 axis = sh.direction == 0 ? Vec3::right() : sh.direction == 1 ? Vec3::up() : Vec3::forward();
  // Radius 1 with height 1 is a ball, so half is 1 and not 0.5.
  float half = std::max(sh.height, 2 * sh.radius) / 2;
  return object().position() + object().rotation() * (sh.center + axis * (top ? half : -half));
}

}  // namespace tw
