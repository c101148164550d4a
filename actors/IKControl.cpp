/*
 * Applies look and hand targets during the Animator's IK pass by setting a weight and a goal for
 * each, and sets the weights to 0 when switched off.
 */
#include "actors/IKControl.h"

#include "platform/core/SceneObject.h"

namespace tw {

TW_BIND(IKControl) {
  b.field("ikActive", &IKControl::ikActive);
  b.field("rightHandObj", &IKControl::rightHandObj);
  b.field("lookObj", &IKControl::lookObj);
  b.state("animator", &IKControl::animator);
}

void IKControl::onStart() { animator = object().getComponent<Animator>(); }

// The pass comes from the object's Animator; only the one taken at start is served.
void IKControl::onAnimatorIK(Animator& pass) {
  Animator* anim = animator.get();
  if (anim != &pass) return;
  if (!ikActive) {
    // Position and rotation carry separate weights, so both must go to 0 to give the hand back to
    // the animation.
    anim->SetIKPositionWeight(AvatarIKGoal::RightHand, 0);
    anim->SetIKRotationWeight(AvatarIKGoal::RightHand, 0);
    anim->SetLookAtWeight(0);
    return;
  }
  // The two targets are independent: a missing one leaves its own weights untouched and does not
  // hold up the other.
  if (SceneObject* look = lookObj.get()) {
    anim->SetLookAtWeight(1);
    anim->SetLookAtPosition(look->position());
  }
  if (SceneObject* hand = rightHandObj.get()) {
    anim->SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
    anim->SetIKRotationWeight(AvatarIKGoal::RightHand, 1);
    anim->SetIKPosition(AvatarIKGoal::RightHand, hand->position());
    anim->SetIKRotation(AvatarIKGoal::RightHand, hand->rotation());
  }
}

}  // namespace tw
