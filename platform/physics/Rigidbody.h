// Rigidbody: makes its object a simulated body. Its shape is the union of the enabled solid (non-trigger)
// colliders on the same object; trigger colliders on the object ride along with it. A dynamic body writes
// its simulated placement back to the object after every physics step; moving the object by its placement
// (a script, a scenario) teleports the body at the next step and keeps its velocity. A kinematic body is
// not simulated: it follows its object's placement and pushes dynamic bodies out of the way.
//
// Drag is this engine's convention, not Bullet's damping: each physics step of length dt the velocity is
// multiplied by max(0, 1 - drag * dt), so drag 30 at the default 0.02 s step keeps 40% per step and stops a
// body within a fraction of a second, while drag 0.05 loses 0.1% per step.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tw {

class Rigidbody : public Component {
  TW_CLASS(Rigidbody, Component)
 public:
  float mass = 1;              // kg [Limit: > 0]; default 1
  float drag = 0;              // linear drag, 1/s [Limit: >= 0]; default 0
  float angularDrag = 0.05f;   // the same convention for turning, 1/s [Limit: >= 0]; default 0.05
  bool useGravity = true;      // world gravity pulls it; default true
  bool isKinematic = false;    // follows its placement instead of being simulated; default false
  bool freezeRotation = false; // the simulation never turns it (characters); default false
  // World velocity, units/s. Read back after every step; a value written here is given to the body at the
  // next step (scene data: the starting velocity). Default (0, 0, 0).
  Vec3 velocity{0, 0, 0};

  void onEnabled() override;
  void onDisabled() override;
  // World turning speed, radians/s about each axis, as the last step left it; (0, 0, 0) before the first step.
  Vec3 angularVelocity() const;
};

}  // namespace tw
