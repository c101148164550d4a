// AnimatorCue: a sound at a moment of a figure's animation: when the Animator integer `parameter` on the same
// object turns to `value` (a creature starting its chase sets "RexAnim" to 1), the clip plays once, and again
// only after `cooldown` seconds, through the AudioSource on the same object.
#pragma once
#include <string>

#include "platform/core/Component.h"

namespace tw {

class AnimatorCue : public Behaviour {
  TW_CLASS(AnimatorCue, Behaviour)
 public:
  std::string parameter;        // default none
  int value = 1;                // default 1
  std::string clip = "roar.wav";  // a sound under content/sounds; default "roar.wav"
  float cooldown = 8;           // seconds; default 8

  void onStart() override;
  void onFrame() override;

 private:
  int last_ = 0;
  double playedAt_ = -1e9;
};

}  // namespace tw
