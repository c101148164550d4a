// ShakeTween: a shake set up in scene data (a camera shake, say), played by calling Play. The tween library
// owns the running shake, so it plays out even if this component is switched off meanwhile.
#pragma once
#include "platform/anim/Tweens.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class ShakeTween : public Component {
  TW_CLASS(ShakeTween, Component)
 public:
  ObjectRef target;                        // the object shaken; none shakes this component's own object
  ShakeKind kind = ShakeKind::Position;    // = Position (0); Rotation is 1
  float duration = 1;                      // = 1 s [Limit: >= 0]
  Vec3 strength{1, 1, 1};                  // = (1, 1, 1); wu, or degrees for a rotation shake
  int vibrato = 10;                        // = 10 direction changes per second [Limit: >= 1]
  float randomness = 90;                   // = 90 degrees [Limit: 0..180]
  bool fadeOut = true;                     // = true; the shake dies away instead of stopping dead
  bool playOnEnable = false;               // = false
  EventList onComplete;                    // called when a play ends by itself

  // Starts the shake; one still running is ended first (its offset taken back).
  void Play();
  void Kill();
  bool isPlaying() const;
  ShakeSettings settings() const;

  void onEnabled() override;

 private:
  TweenId playing_ = 0;
};

}  // namespace tw
