// AudioSource: plays a clip, once or looping, at a volume. Playback follows real time and stands still while
// the listener is paused; the listener's volume scales the whole mix. The mixer (when there is an audio
// device) plays what these sources say; headless runs keep the same state.
#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace tw {

struct AudioClip;
class AudioMixer;

class AudioSource : public Component {
  TW_CLASS(AudioSource, Component)
 public:
  std::string clip;          // sound file under content/sounds
  float volume = 1;          // 0 to 1
  bool loop = false;
  bool playOnAwake = true;   // starts when enabled

  void Play();
  void Stop();
  // Plays `clipName` once over whatever is playing, without changing `clip`.
  void PlayOneShot(const std::string& clipName);
  bool isPlaying() const { return playing_; }
  double playbackTime() const { return time_; }  // seconds into the clip
  const AudioClip* loadedClip() const;
  // Mixer bookkeeping: bumps on each Play, so the device can restart its voice.
  unsigned playCount() const { return plays_; }

  void onEnabled() override;
  void onDisabled() override;
  void advance(double realSeconds);

 private:
  bool playing_ = false;
  double time_ = 0;
  unsigned plays_ = 0;
};

// Keeps the playing sources' clocks; the audio device's mixer (AudioMixer) plays the same list. The device is
// opened on the first frame of a run with a window, or when openDevice() is called; headless runs keep the
// state only.
class AudioSystem : public EngineSystem {
 public:
  AudioSystem();
  ~AudioSystem() override;
  void add(AudioSource* s);
  void remove(AudioSource* s);
  const std::vector<Ref<AudioSource>>& sources() const { return sources_; }
  void afterFrame() override;
  // One-shot sounds started this run (clip names), for the mixer and for checks.
  std::vector<std::string> oneShots;

  // Opens the audio device now, if it is not open; false (after one warning) when none opens.
  bool openDevice();
  AudioMixer* mixer() const { return mixer_.get(); }

 private:
  std::vector<Ref<AudioSource>> sources_;
  std::unique_ptr<AudioMixer> mixer_;
  bool deviceTried_ = false;
};

}  // namespace tw
