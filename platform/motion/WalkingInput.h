// WalkingInput: the walking player's input reader. It reads the touch controls and keys, turns them into a
// camera-relative move, and hands move, crouch and jump to the WalkingCharacter on its object every physics
// step. Forward input is scaled by the game's walking style (forwardScale); "Horizontal" never is.
//   axis "Horizontal" (sideways), axis "Vertical" (forward), button "Jump" (latched on the frame it goes
//   down, cleared once a physics step has passed it on), key C held (crouch).
// Move = forward × the camera's forward flattened onto the ground and normalised + sideways × the camera's
// right; the camera is Camera::main(), or the world's forward (+z) and right (+x) when there is none.
// While the player drives a vehicle (VehicleService.h) the reader passes on no move, crouch or jump.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tw {
class SceneObject;
}  // namespace tw

namespace tw::motion {

class WalkingInput : public Behaviour {
  TW_CLASS(WalkingInput, Behaviour)
 public:
  bool isLegBroken = false;  // limping: forward input at half; default false
  bool isWalk = false;       // walking, not running: forward input at a quarter; default false

  // The forward input factor: 0.5 with a broken leg (walking or not), else 0.25 walking, else 1.
  static float forwardScale(bool isLegBroken, bool isWalk);
  // The move for `sideways` and (already scaled) `forward` input, relative to `camera` (null: the world).
  static Vec3 moveVector(float sideways, float forward, const SceneObject* camera);
  // This frame's move from the input axes, as the next physics step will pass it on.
  Vec3 currentMove() const;

  void onFrame() override;
  void onPhysicsStep() override;

 private:
  bool jumpLatched = false;  // "Jump" went down and no physics step has passed it on yet
};

}  // namespace tw::motion
