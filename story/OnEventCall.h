// The first level's crash-intro screen effects, called from moments of the intro animation: the camera shake
// with the crash sound, the cracked screen, and the fade to black and back that starts play.
#pragma once
#include "platform/anim/ShakeTween.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/Image.h"

namespace tw {

class OnEventCall : public Behaviour {
  TW_CLASS(OnEventCall, Behaviour)
 public:
  static constexpr float kFadeSeconds = 1;

  Ref<Image> blckScreen;  // a full-screen black image; its alpha is faded
  ObjectRef crack;        // the cracked-screen overlay
  Ref<ShakeTween> anim;   // the camera shake
  ObjectRef crashSound;   // an object whose sound plays when it is activated

  // Fades to black over 1 s; then fades back, starts play and deactivates the intro rig (this object's parent).
  void OnFadeIn();
  // Fades back to clear over 1 s and, at once, runs the first level's start-of-play list.
  void OnFadOut();
  void OnCrack();
  void NoCrack();
  void CamShake();
};

}  // namespace tw
