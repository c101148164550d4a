#include "platform/motion/WalkingInput.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/motion/VehicleService.h"
#include "platform/motion/WalkingCharacter.h"
#include "platform/render/Camera.h"

namespace tw::motion {

TW_BIND(WalkingInput) {
  b.field("isLegBroken", &WalkingInput::isLegBroken);
  b.field("isWalk", &WalkingInput::isWalk);
  b.state("jumpLatched", &WalkingInput::jumpLatched);
}

float WalkingInput::forwardScale(bool legBroken, bool walk) { return legBroken ? 0.5f : walk ? 0.25f : 1.0f; }

Vec3 WalkingInput::moveVector(float sideways, float forward, const SceneObject* camera) {
  if (!camera) return Vec3::forward() * forward + Vec3::right() * sideways;
  Vec3 ahead = camera->forward();
  ahead.y = 0;
  return ahead.normalized() * forward + camera->right() * sideways;
}

Vec3 WalkingInput::currentMove() const {
  const Input& in = Input::get();
  float forward = in.axis("Vertical") * forwardScale(isLegBroken, isWalk);
  Camera* camera = Camera::main();
  return moveVector(in.axis("Horizontal"), forward, camera ? &camera->object() : nullptr);
}

void WalkingInput::onFrame() {
  if (!jumpLatched) jumpLatched = Input::get().buttonDown("Jump");
}

void WalkingInput::onPhysicsStep() {
  auto* mover = object().getComponent<WalkingCharacter>();
  if (!mover) {
    Engine::get().reportOnce("walking-input:" + std::to_string(id().index),
                             "Scene data: " + object().path() + " WalkingInput needs a WalkingCharacter on its object");
    return;
  }
  // While the player drives, the same controls steer the vehicle: the character on foot stands still.
  if (VehicleService::get().driver()) mover->move({}, false, false);
  else mover->move(currentMove(), Input::get().keyHeld("C"), jumpLatched);
  jumpLatched = false;
}

}  // namespace tw::motion
