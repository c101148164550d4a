/*
 * Compares the parameter with its value of the frame before and plays the clip on the change to
 * the wanted value. The starting value is taken first, so a figure that begins in that state makes
 * no sound.
 */
#include "platform/anim/AnimatorCue.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace tw {

TW_BIND(AnimatorCue) {
  b.field("parameter", &AnimatorCue::parameter);
  b.field("value", &AnimatorCue::value);
  b.field("clip", &AnimatorCue::clip);
  b.field("cooldown", &AnimatorCue::cooldown);
}

void AnimatorCue::onStart() {
  if (auto* a = object().getComponent<Animator>()) last_ = a->GetInteger(parameter);
}

void AnimatorCue::onFrame() {
  auto* a = object().getComponent<Animator>();
  auto* source = object().getComponent<AudioSource>();
  if (!a || !source) return;
  int now = a->GetInteger(parameter);
  bool turned = now == value && last_ != value;
  // Updated before the cooldown test, so a turn during the cooldown is dropped, not postponed.
  last_ = now;
  double t = Engine::get().clock().time();
  if (!turned || t - playedAt_ < cooldown) return;
  playedAt_ = t;
  source->PlayOneShot(clip);
}

}  // namespace tw
