/*
 * Keeps integer parameters in a list searched by name and limb targets in an array indexed by
 * goal. Enabling an animator enters it in the AnimationSystem, which runs the IK pass after the
 * frame. The pass zeroes the weights and then lets the listeners on the same object set them, so a
 * listener has to set its weights anew each frame or the figure falls back to the plain animation.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimatorIKListener.h"
#include "platform/core/SceneObject.h"

namespace tw {
namespace {
// NaN is tested first because its comparisons are false, so clamp would hand it through unchanged.
float weight(float w) { return std::isnan(w) ? 0 : std::clamp(w, 0.0f, 1.0f); }
}  // namespace

TW_BIND_RECORD(AnimatorInteger) {
  b.field("name", &AnimatorInteger::name);
  b.field("value", &AnimatorInteger::value);
}

TW_BIND(Animator) {
  b.field("speed", &Animator::speed);
  b.field("parameters", &Animator::parameters);
}

void Animator::SetInteger(const std::string& name, int value) {
  for (AnimatorInteger& p : parameters)
    if (p.name == name) {
      p.value = value;
      return;
    }
  // Reached only when no entry matched. If the data declares a name twice, the first entry is both
  // the one set and the one read.
  parameters.push_back({name, value});
}

int Animator::GetInteger(const std::string& name) const {
  for (const AnimatorInteger& p : parameters)
    if (p.name == name) return p.value;
  return 0;
}

bool Animator::hasParameter(const std::string& name) const {
  return std::any_of(parameters.begin(), parameters.end(), [&](const AnimatorInteger& p) { return p.name == name; });
}

void Animator::SetLookAtWeight(float w) { lookAtWeight_ = weight(w); }
void Animator::SetLookAtPosition(Vec3 p) { lookAtPosition_ = p; }
void Animator::SetIKPositionWeight(AvatarIKGoal g, float w) { limbs_[int(g)].positionWeight = weight(w); }
void Animator::SetIKRotationWeight(AvatarIKGoal g, float w) { limbs_[int(g)].rotationWeight = weight(w); }
void Animator::SetIKPosition(AvatarIKGoal g, Vec3 p) { limbs_[int(g)].position = p; }
void Animator::SetIKRotation(AvatarIKGoal g, Quat q) { limbs_[int(g)].rotation = q.normalized(); }

void Animator::runIKPass() {
  lookAtWeight_ = 0;
  for (IKTarget& t : limbs_) t.positionWeight = t.rotationWeight = 0;
  Engine::get().forEachBehaviourOn(object(), [this](Behaviour& b) {
    if (auto* listener = dynamic_cast<AnimatorIKListener*>(&b)) listener->onAnimatorIK(*this);
  });
}

void Animator::onEnabled() { Engine::get().system<AnimationSystem>().add(this); }
void Animator::onDisabled() { Engine::get().system<AnimationSystem>().remove(this); }

void AnimationSystem::add(Animator* a) {
  // A second entry for the same animator would run its pass twice in a frame.
  for (const Ref<Animator>& r : animators_)
    if (r.get() == a) return;
  animators_.emplace_back(a);
}

void AnimationSystem::remove(Animator* a) {
  // References whose animator is gone are dropped on the same sweep, so they don't pile up.
  std::erase_if(animators_, [a](const Ref<Animator>& r) { return !r.get() || r.get() == a; });
}

void AnimationSystem::afterFrame() {
  // A copy: a listener may switch animators off, or add some.
  std::vector<Ref<Animator>> now = animators_;
  // Checked again at its turn, since an earlier listener may have disabled or destroyed an
  // animator still in the copy.
  for (const Ref<Animator>& r : now)
    if (Animator* a = r.get(); a && a->isActiveAndEnabled()) a->runIKPass();
}

}  // namespace tw
