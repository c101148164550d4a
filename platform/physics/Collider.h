// Collider: the common base of the 3D collision shapes (box, sphere, capsule, mesh). A collider takes part in
// the physics world while it is enabled and its object is active; the object's placement places it and the
// object's world scale scales it. Contacts need a Rigidbody on at least one of the two objects.
//
// Contact callbacks go, in the physics phase, to the behaviours on the collider's own object:
//   onTriggerEnter(other) / onTriggerExit(other)   when either collider of the pair is a trigger
//   onCollisionEnter(otherObject)                  when neither is, and at least one side is a dynamic body
// Both sides of a pair hear of it, in a fixed order (the collider made first, first).
// A collider that is switched off, deactivated or destroyed leaves its contacts silently: it gets no exit and
// causes none, from that moment on (even for contacts already found in the same step). Switched on again
// while it overlaps, it reports a fresh enter at the next step.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tw {

class Rigidbody;

// What a collider's shape is, in its object's frame with the world scale applied. The physics world
// rebuilds the Bullet shape whenever this changes.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vec3 center;            // offset in the object's frame, scaled
  Vec3 size;              // box: full size along x, y, z
  float radius = 0;       // sphere, capsule
  float height = 0;       // capsule: full height, caps included
  int direction = 1;      // capsule: axis 0 = x, 1 = y, 2 = z
  Vec3 meshScale;         // mesh: the world scale its vertices are multiplied by
  unsigned meshRevision = 0;
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
  TW_CLASS(Collider, Component)
 public:
  bool isTrigger = false;  // reports enter/exit and pushes nothing; default false

  // The shape for an object of world scale `scale`.
  virtual ColliderShape shapeFor(Vec3 scale) const = 0;
  // The Rigidbody that carries it: the enabled one on its object or its nearest ancestor, or null.
  Rigidbody* attachedRigidbody() const;

  void onEnabled() override;
  void onDisabled() override;

 protected:
  // Logs once per collider and field that a value of the scene data is not usable: "<path> <Class>.<field>
  // <sentence>", the sentence saying what is used instead.
  void reportBadField(const char* field, const char* sentence) const;
};

// Non-negative and at least a hair: Bullet shapes misbehave at zero size.
float usableLength(float v);

}  // namespace tw
