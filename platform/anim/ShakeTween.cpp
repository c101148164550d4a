#include "platform/anim/ShakeTween.h"

#include "platform/core/SceneObject.h"

namespace tw {

TW_BIND(ShakeTween) {
  b.field("target", &ShakeTween::target);
  b.field("kind", &ShakeTween::kind);
  b.field("duration", &ShakeTween::duration);
  b.field("strength", &ShakeTween::strength);
  b.field("vibrato", &ShakeTween::vibrato);
  b.field("randomness", &ShakeTween::randomness);
  b.field("fadeOut", &ShakeTween::fadeOut);
  b.field("playOnEnable", &ShakeTween::playOnEnable);
  b.field("onComplete", &ShakeTween::onComplete);
  b.method("Play", &ShakeTween::Play);
  b.method("Kill", &ShakeTween::Kill);
}

ShakeSettings ShakeTween::settings() const {
  ShakeSettings s;
  s.kind = kind;
  s.duration = duration;
  s.strength = strength;
  s.vibrato = vibrato;
  s.randomness = randomness;
  s.fadeOut = fadeOut;
  return s;
}

void ShakeTween::Play() {
  Kill();
  SceneObject* shaken = target.get() ? target.get() : &object();
  playing_ = Engine::get().system<Tweens>().shake(*shaken, settings(), [this] { onComplete.invoke(); }, this);
}

void ShakeTween::Kill() {
  if (playing_) Engine::get().system<Tweens>().kill(playing_);
  playing_ = 0;
}

bool ShakeTween::isPlaying() const {
  Tweens* tweens = Engine::get().findSystem<Tweens>();
  return playing_ && tweens && tweens->isPlaying(playing_);
}

void ShakeTween::onEnabled() {
  if (playOnEnable) Play();
}

}  // namespace tw
