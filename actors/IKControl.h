// IKControl: points a character's gaze at `lookObj` and its right hand at `rightHandObj` while `ikActive` is
// set, in the inverse-kinematics pass of the Animator on the same object; clear, it lets the animation be.
#pragma once
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorIKListener.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class IKControl : public Behaviour, public AnimatorIKListener {
  TW_CLASS(IKControl, Behaviour)
 public:
  bool ikActive = false;     // = false; the targets below apply
  ObjectRef rightHandObj;    // = none; where the right hand reaches, and how it turns
  ObjectRef lookObj;         // = none; where the character looks

  void onStart() override;
  void onAnimatorIK(Animator& animator) override;

 protected:
  Ref<Animator> animator;    // the Animator on this object, taken at start
};

}  // namespace tw
