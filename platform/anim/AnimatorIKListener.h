// AnimatorIKListener: mix this into a behaviour to take part in the inverse-kinematics pass of the Animator on
// the same object. Each frame, after the frame updates, the Animator clears its targets and calls
// onAnimatorIK on every enabled listener of its object, in component order; what they set is what the
// renderer poses the figure with in that frame.
#pragma once

namespace tw {

class Animator;

class AnimatorIKListener {
 public:
  virtual ~AnimatorIKListener() = default;
  virtual void onAnimatorIK(Animator& animator) = 0;
};

}  // namespace tw
