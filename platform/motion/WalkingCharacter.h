// WalkingCharacter: the third-person character mover. It stands on the object's Rigidbody and upright
// CapsuleCollider (a dynamic capsule that never tips over: it sets the body's freezeRotation), so the
// character pushes and is pushed like any body, is stopped by walls, and enters triggers like every body.
// Its input reader (WalkingInput.h) calls move() once per physics step; each call:
//   - ground check: a short ball sweep down from inside the capsule's foot;
//   - crouch: the capsule shrinks to crouchHeightFactor of its standing height, foot kept in place, while
//     the crouch input is held or `crouching` was set from outside; it stands up again only when a ball sweep
//     up finds room for the full height;
//   - moves: horizontal velocity = move × moveSpeed (× crouchSpeedFactor crouched), turning the character
//     towards its move direction at turnSpeed; in the air the move still steers (airControl of it);
//   - jumps from the ground (not crouched) at jumpSpeed; while in the air gravity pulls gravityMultiplier
//     times as hard as the world's.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tw {
class Rigidbody;
class CapsuleCollider;
}  // namespace tw

namespace tw::motion {

class WalkingCharacter : public Behaviour {
  TW_CLASS(WalkingCharacter, Behaviour)
 public:
  float moveSpeed = 4;              // units/s at full input; default 4
  float turnSpeed = 540;            // degrees/s; default 540
  float jumpSpeed = 5;              // upward units/s at take-off; default 5
  float gravityMultiplier = 2;      // gravity in the air, times the world's [Limit: >= 0]; default 2
  float airControl = 0.5f;          // share of the move that still steers in the air, 0 to 1; default 0.5
  float groundCheckDistance = 0.1f; // how far below the foot the ground still counts, units; default 0.1
  float crouchHeightFactor = 0.5f;  // crouched height / standing height, 0.1 to 1; default 0.5
  float crouchSpeedFactor = 0.5f;   // speed while crouched, times moveSpeed; default 0.5

  // One step of movement: `move` in world units of input (length up to 1, y ignored), crouch held, jump
  // asked for. Called by the input reader every physics step.
  void move(Vec3 move, bool crouch, bool jump);

  bool grounded() const { return grounded_; }
  bool isCrouching() const { return crouching; }
  // Sets the crouch flag; the next move() keeps it only while crouch is held or there is no headroom.
  void setCrouching(bool on) { crouching = on; }

  void onStart() override;

 private:
  bool findBody(Rigidbody*& rb, CapsuleCollider*& capsule) const;
  bool checkGround(const CapsuleCollider& capsule);
  void shape(CapsuleCollider& capsule, bool crouch);
  bool roomToStand(const CapsuleCollider& capsule) const;
  void turnTowards(Vec3 direction);

  bool crouching = false;       // the capsule is at its crouched height
  bool grounded_ = false;       // the last ground check found ground
  float standingHeight_ = 0;    // the capsule's height and centre as the scene set them (taken at start)
  Vec3 standingCenter_;
  bool measured_ = false;
};

}  // namespace tw::motion
