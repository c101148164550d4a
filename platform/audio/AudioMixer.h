// AudioMixer: the audio device, on SDL2_mixer. Plays what the AudioSystem's sources say: one voice (a mixer
// channel) per playing source, restarted when its play count bumps and stopped when it stops; the one-shots
// as they are asked for. Each voice plays at its source's volume times the listener's, and every channel is
// paused while the listener is paused. Decoded clips (WAV, OGG...) are kept for the mixer's life, in the mixing
// format.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Handle.h"

struct Mix_Chunk;

namespace tw {

class AudioSystem;
struct AudioClip;
struct AudioListenerState;

class AudioMixer {
 public:
  static constexpr int kChannels = 32;      // voices at once; a sound beyond them is dropped
  // The mix is made at the sounds' own rate and layout (content/sounds: 22050 Hz mono), so a decoded clip is as
  // large as its samples; SDL converts the finished mix to whatever the device plays.
  static constexpr int kFrequency = 22050;  // mixing rate, Hz
  static constexpr int kMixChannels = 1;    // mono

  // Opens the default audio device (SDL_AUDIODRIVER chooses it; "dummy" plays into nothing). Null, after one
  // warning line, when no device opens.
  static std::unique_ptr<AudioMixer> open();
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Brings the device in line with the sources and the listener; once a frame.
  void sync(const AudioSystem& sources, const AudioListenerState& listener);

  // For checks: the channel playing `source`, or -1; a channel's volume (0 to 128) and state.
  int channelOf(ComponentId source) const;
  static int channelVolume(int channel);
  static bool channelPlaying(int channel);
  static bool channelPaused(int channel);
  // For checks: the bytes of every clip decoded so far.
  size_t decodedBytes() const;

 private:
  AudioMixer() = default;
  Mix_Chunk* chunk(const AudioClip& clip);
  static int volumeOf(float sourceVolume, float listenerVolume);

  struct Voice {
    ComponentId source;
    unsigned playCount = 0;
    int channel = -1;  // -1 once the device has finished it (the channel may serve another voice)
  };
  std::map<std::string, Mix_Chunk*> chunks_;  // by clip name; null for a file the mixer cannot decode
  std::vector<Voice> voices_;
  size_t oneShotsPlayed_ = 0;
  bool paused_ = false;
};

}  // namespace tw
