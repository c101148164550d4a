/*
 * Turns the gait into a swing: each frame picks the gait's amplitude and rate, eases towards them,
 * advances one cycle shared by the parts, and sets each part to its rest rotation turned by a sine
 * of that cycle. onStart has to run first, as it finds the parts and records their rest rotations
 * and the starting position.
 */
#include "platform/anim/LimbSwing.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

namespace tw {

TW_BIND_RECORD(SwingPart) {
  b.field("part", &SwingPart::part);
  b.field("axis", &SwingPart::axis);
  b.field("phase", &SwingPart::phase);
  b.field("weight", &SwingPart::weight);
}

TW_BIND(LimbSwing) {
  b.field("parameter", &LimbSwing::parameter);
  b.field("amplitudes", &LimbSwing::amplitudes);
  b.field("rates", &LimbSwing::rates);
  b.field("walkSpeed", &LimbSwing::walkSpeed);
  b.field("runSpeed", &LimbSwing::runSpeed);
  b.field("parts", &LimbSwing::parts);
}

namespace {
// Out-of-range gaits use the nearest end: with three entries, gait 5 reads the third and -1 the
// first.
float pick(const std::vector<float>& table, int gait) {
  if (table.empty()) return 0;
  return table[size_t(std::clamp(gait, 0, int(table.size()) - 1))];
}
}  // namespace

int LimbSwing::gait() const {
  if (!parameter.empty()) {
    auto* a = object().getComponent<Animator>();
    return a ? a->GetInteger(parameter) : 0;
  }
  // Running is tested first because a running speed also passes the walking test.
  return speed_ >= runSpeed ? 2 : speed_ >= walkSpeed ? 1 : 0;
}

void LimbSwing::onStart() {
  bound_.clear();
  for (const SwingPart& p : parts) {
    SceneObject* o = object().find(p.part);
    if (!o) {
      Engine::get().reportOnce("LimbSwing.parts:" + object().path() + ":" + p.part,
                               object().path() + ": LimbSwing part \"" + p.part + "\" is not below it; it does not swing");
    }
    // A part not found still gets an entry, which keeps bound_ and parts matched by index.
    bound_.push_back({ObjectRef(o), o ? o->localRotation() : Quat{}});
  }
  lastPosition_ = object().position();
}

void LimbSwing::onFrame() {
  float dt = float(Engine::get().clock().deltaTime());
  if (dt <= 0) return;
  Vec3 p = object().position();
  Vec3 step = p - lastPosition_;
  // Height is left out, so falling or riding a lift does not count as walking.
  step.y = 0;
  lastPosition_ = p;
  // Smoothed, so that physics steps landing unevenly on frames do not flicker the gait.
  speed_ += (step.length() / dt - speed_) * std::min(1.0f, dt * 8);
  int g = gait();
  // Each frame closes part of the gap, a tenth at dt 0.02. The cap at 1 keeps a long frame from
  // overshooting.
  float ease = std::min(1.0f, dt * 5);
  amplitude_ += (pick(amplitudes, g) - amplitude_) * ease;
  rate_ += (pick(rates, g) - rate_) * ease;
  // The cycle is accumulated, so a change of rate alters the pace without making the parts jump.
  cycle_ = std::fmod(cycle_ + rate_ * dt, 1.0f);
  for (size_t i = 0; i < bound_.size() && i < parts.size(); ++i) {
    SceneObject* o = bound_[i].object.get();
    if (!o) continue;
    // At cycle 0.25 and amplitude 28, a part with phase 0 stands at 28 degrees and one with phase
    // 0.5 at -28.
    float angle = amplitude_ * parts[i].weight * std::sin(2 * kPi * (cycle_ + parts[i].phase));
    // Built from the rest rotation, not the current one, so the angles do not add up over frames.
    o->setLocalRotation(bound_[i].rest * Quat::axisAngle(parts[i].axis, angle));
  }
}

}  // namespace tw
