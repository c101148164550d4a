/*
 * Keeps the playback state of the sources and passes it to the mixer once a frame when there is
 * one. Play, Stop and advance change state without touching the device; afterFrame moves the
 * clocks first and syncs afterwards, so the device follows the sources as this frame leaves them.
 * A clip's length ends a source that does not loop, with or without a device.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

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
  // A clip that does not load leaves the state as it was, and the play count does not move.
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
    // Takes off whole rounds at once, keeping the place in the clip: 7 s into a 3 s clip is
    // int(2.33) = 2 rounds, which leaves 1 s.
    if (loop) time_ -= length * double(int(time_ / length));
    else Stop();
  }
}

AudioSystem::AudioSystem() = default;
AudioSystem::~AudioSystem() = default;

bool AudioSystem::openDevice() {
  // One attempt per system: after a failure, later frames neither retry nor repeat the warning.
  if (!mixer_ && !deviceTried_) {
    deviceTried_ = true;
    mixer_ = AudioMixer::open();
  }
  return mixer_ != nullptr;
}

void AudioSystem::add(AudioSource* s) { sources_.push_back(Ref<AudioSource>(s)); }

void AudioSystem::remove(AudioSource* s) {
  std::erase_if(sources_, [&](const Ref<AudioSource>& r) { return r.id() == s->id(); });
}

void AudioSystem::afterFrame() {
  Engine& engine = Engine::get();
  std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r.get(); });
  if (!engine.listener().paused) {
    double dt = engine.clock().realDeltaTime();
    for (auto& r : std::vector<Ref<AudioSource>>(sources_))
      if (AudioSource* s = r.get()) s->advance(dt);
  }
  if (!engine.app().headless) openDevice();
  // Runs while the listener is paused too, since this is how the pause reaches the device.
  if (mixer_) mixer_->sync(*this, engine.listener());
}

}  // namespace tw
