#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"

namespace tw {

TW_BIND(AudioSource) {
  b.field("clip", &AudioSource::clip);
  b.field("volume", &AudioSource::volume);
  b.field("loop", &AudioSource::loop);
  b.field("playOnAwake", &AudioSource::playOnAwake);
  b.state("isPlaying", &AudioSource::playing_);
  b.method("Play", &AudioSource::Play);
  b.method("Stop", &AudioSource::Stop);
  b.method("PlayOneShot", &AudioSource::PlayOneShot);
}

const AudioClip* AudioSource::loadedClip() const { return clip.empty() ? nullptr : AudioClip::load(clip); }

void AudioSource::Play() {
  if (!loadedClip()) return;
  playing_ = true;
  time_ = 0;
  ++plays_;
}

void AudioSource::Stop() {
  playing_ = false;
  time_ = 0;
}

void AudioSource::PlayOneShot(const std::string& clipName) {
  if (AudioClip::load(clipName)) Engine::get().system<AudioSystem>().oneShots.push_back(clipName);
}

void AudioSource::onEnabled() {
  Engine::get().system<AudioSystem>().add(this);
  if (playOnAwake) Play();
}

void AudioSource::onDisabled() {
  playing_ = false;
  if (auto* sys = Engine::get().findSystem<AudioSystem>()) sys->remove(this);
}

void AudioSource::advance(double realSeconds) {
  if (!playing_) return;
  const AudioClip* c = loadedClip();
  double length = c ? c->length : 0;
  time_ += realSeconds;
  if (length <= 0) return;  // unknown length: plays until stopped
  if (time_ >= length) {
    if (loop) time_ -= length * double(int(time_ / length));
    else Stop();
  }
}

void AudioSystem::add(AudioSource* s) { sources_.push_back(Ref<AudioSource>(s)); }

void AudioSystem::remove(AudioSource* s) {
  std::erase_if(sources_, [&](const Ref<AudioSource>& r) { return r.id() == s->id(); });
}

void AudioSystem::afterFrame() {
  std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r.get(); });
  if (Engine::get().listener().paused) return;
  double dt = Engine::get().clock().realDeltaTime();
  for (auto& r : std::vector<Ref<AudioSource>>(sources_))
    if (AudioSource* s = r.get()) s->advance(dt);
}

}  // namespace tw
