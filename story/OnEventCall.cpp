#include "story/OnEventCall.h"

#include "flow/Level_1_Handler.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace tw {

TW_BIND(OnEventCall) {
  b.field("blckScreen", &OnEventCall::blckScreen);
  b.field("crack", &OnEventCall::crack);
  b.field("anim", &OnEventCall::anim);
  b.field("crashSound", &OnEventCall::crashSound);
  b.method("OnFadeIn", &OnEventCall::OnFadeIn);
  b.method("OnFadOut", &OnEventCall::OnFadOut);
  b.method("OnCrack", &OnEventCall::OnCrack);
  b.method("NoCrack", &OnEventCall::NoCrack);
  b.method("CamShake", &OnEventCall::CamShake);
}

void OnEventCall::OnFadeIn() {
  Image* screen = need(blckScreen, "blckScreen");
  // Without the screen there is no fade to complete, so neither OnFadOut nor the parent's
  // deactivation follows from this call.
  if (!screen) return;
  Engine::get().system<Tweens>().fadeAlpha(*screen, 1, kFadeSeconds, [this] {
    OnFadOut();
    if (SceneObject* rig = object().parent()) rig->SetActive(false);
  }, this);
}

void OnEventCall::OnFadOut() {
  // The tween library owns the fade, so it runs on after the rig holding this goes inactive.
  if (Image* screen = need(blckScreen, "blckScreen")) Engine::get().system<Tweens>().fadeAlpha(*screen, 0, kFadeSeconds);
  // Not tied to the fade's end or to the screen: play starts while the image is still black, and
  // also when the image is missing.
  if (Level_1_Handler* level = Level_1_Handler::instance.get()) level->StartGamePlay();
  else Engine::get().reportOnce("no-level-1-handler", "Scene data: " + object().path() +
                                    " OnEventCall: no Level_1_Handler in this scene, so play is not started");
}

void OnEventCall::OnCrack() {
  if (SceneObject* o = need(crack, "crack")) o->SetActive(true);
}

void OnEventCall::NoCrack() {
  if (SceneObject* o = need(crack, "crack")) o->SetActive(false);
}

void OnEventCall::CamShake() {
  if (ShakeTween* shake = need(anim, "anim")) shake->Play();
  if (SceneObject* sound = need(crashSound, "crashSound")) sound->SetActive(true);
}

}  // namespace tw
