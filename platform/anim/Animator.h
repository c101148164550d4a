// Animator: the animation controller of a figure. It holds the integer parameters its states are chosen by,
// the playback speed, and the inverse-kinematics targets that behaviours set in its IK pass (look-at, and
// per limb a position and a rotation with their weights). The renderer reads all of it; nothing here poses
// the figure by itself.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectRef.h"

namespace tw {

// A named integer parameter and its value; scene data declares them with their starting values.
struct AnimatorInteger {
  TW_RECORD(AnimatorInteger)
  std::string name;
  int value = 0;
};

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

// One limb's targets. Weights run from 0 (the animation as it is) to 1 (the limb on the target).
struct IKTarget {
  float positionWeight = 0;
  float rotationWeight = 0;
  Vec3 position;
  Quat rotation;
};

class Animator : public Component {
  TW_CLASS(Animator, Component)
 public:
  float speed = 1;  // = 1; playback speed, 1 is as authored, 0 holds the pose [Limit: >= 0]
  std::vector<AnimatorInteger> parameters;  // the integer parameters; a name set that is not there is added

  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;  // 0 for a name never set
  bool hasParameter(const std::string& name) const;

  // IK pass setters: call them from AnimatorIKListener::onAnimatorIK. Weights are clamped to 0..1.
  void SetLookAtWeight(float weight);
  void SetLookAtPosition(Vec3 worldPosition);
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  void SetIKPosition(AvatarIKGoal goal, Vec3 worldPosition);
  void SetIKRotation(AvatarIKGoal goal, Quat worldRotation);

  // What this frame's IK pass left, for the renderer.
  float lookAtWeight() const { return lookAtWeight_; }
  Vec3 lookAtPosition() const { return lookAtPosition_; }
  const IKTarget& ikTarget(AvatarIKGoal goal) const { return limbs_[int(goal)]; }

  // The IK pass: clears the weights (targets keep their last values) and calls the listeners on this object.
  void runIKPass();

  void onEnabled() override;
  void onDisabled() override;

 private:
  float lookAtWeight_ = 0;
  Vec3 lookAtPosition_;
  IKTarget limbs_[4];
};

// Runs every enabled Animator's IK pass each frame, in the after-frame phase.
class AnimationSystem : public EngineSystem {
 public:
  void add(Animator* a);
  void remove(Animator* a);
  void afterFrame() override;

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace tw
