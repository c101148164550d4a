#include "platform/audio/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

namespace tw {

std::unique_ptr<AudioMixer> AudioMixer::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warning(std::string("Audio: no audio device (") + SDL_GetError() + "); sounds keep their state silently");
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  // No format change allowed: a device at another rate would have every clip converted to it when decoded.
  // 512 frames keep the latency of 1024 at twice the rate.
  if (Mix_OpenAudioDevice(kFrequency, MIX_DEFAULT_FORMAT, kMixChannels, 512, nullptr, 0) != 0) {
    log::warning(std::string("Audio: the audio device does not open (") + Mix_GetError() +
                 "); sounds keep their state silently");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<AudioMixer>(new AudioMixer());
}

AudioMixer::~AudioMixer() {
  // -1 means all channels. They stop first, so that no channel is still playing a chunk when it is
  // freed.
  Mix_HaltChannel(-1);
  for (auto& [name, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int AudioMixer::volumeOf(float sourceVolume, float listenerVolume) {
  // Both factors are clamped before they are multiplied, which keeps the result within 0 to
  // MIX_MAX_VOLUME (128). A source at 0.5 under a listener at 0.5 gives 0.25 * 128 = 32.
  float v = std::clamp(sourceVolume, 0.0f, 1.0f) * std::clamp(listenerVolume, 0.0f, 1.0f);
  return int(std::lround(v * MIX_MAX_VOLUME));
}

Mix_Chunk* AudioMixer::chunk(const AudioClip& clip) {
  auto it = chunks_.find(clip.name);
  // A null entry counts as found, so a clip that failed to decode is not tried or warned about
  // again.
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(clip.path.c_str());
  if (!c) {
    log::warning("Sound \"" + clip.name + "\": the mixer cannot decode " + clip.path + " (" + Mix_GetError() + ")");
  } else if (clip.length <= 0) {
    // The header told us nothing: the decoded samples do.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Mix_LoadWAV has converted the samples to the device's format, so the device's spec, not the
    // file's, turns bytes into seconds.
    if (Mix_QuerySpec(&frequency, &format, &channels) && frequency > 0 && channels > 0) {
      // 16-bit stereo gives 16 / 8 * 2 = 4 bytes a frame, so 352800 bytes at 44100 Hz last 2
      // seconds.
      double frameBytes = double(SDL_AUDIO_BITSIZE(format) / 8 * channels);
      AudioClip::setMeasuredLength(clip.name, double(c->alen) / frameBytes / frequency);
    }
  }
  chunks_[clip.name] = c;
  return c;
}

void AudioMixer::sync(const AudioSystem& sources, const AudioListenerState& listener) {
  // Voices the device has finished give their channel up; voices whose source stopped, restarted or went
  // away are halted.
  for (Voice& v : voices_)
    if (v.channel >= 0 && !Mix_Playing(v.channel)) v.channel = -1;
  // Finished voices must have lost their channel number by now: SDL_mixer may give that channel to
  // another sound, which a halt here would cut off.
  std::erase_if(voices_, [](const Voice& v) {
    auto* s = static_cast<AudioSource*>(lookupComponent(v.source));
    bool keep = s && s->isPlaying() && s->playCount() == v.playCount;
    if (!keep && v.channel >= 0) Mix_HaltChannel(v.channel);
    return !keep;
  });

  for (const Ref<AudioSource>& r : sources.sources()) {
    AudioSource* s = r.get();
    if (!s || !s->isPlaying()) continue;
    auto voice = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == s->id(); });
    if (voice == voices_.end()) {
      const AudioClip* clip = s->loadedClip();
      Mix_Chunk* c = clip ? chunk(*clip) : nullptr;
      int channel = c ? Mix_PlayChannel(-1, c, s->loop ? -1 : 0) : -1;
      // Recorded even when the channel is -1. Otherwise a sound that could not start would be
      // tried again at each sync while its source says it is playing.
      voices_.push_back({s->id(), s->playCount(), channel});
      voice = voices_.end() - 1;
    }
    if (voice->channel >= 0) Mix_Volume(voice->channel, volumeOf(s->volume, listener.volume));
  }

  for (; oneShotsPlayed_ < sources.oneShots.size(); ++oneShotsPlayed_) {
    const AudioClip* clip = AudioClip::load(sources.oneShots[oneShotsPlayed_]);
    Mix_Chunk* c = clip ? chunk(*clip) : nullptr;
    int channel = c ? Mix_PlayChannel(-1, c, 0) : -1;
    // A one-shot has no source to take a volume from, so the listener's volume alone sets it.
    if (channel >= 0) Mix_Volume(channel, volumeOf(1, listener.volume));
  }

  // Pausing every channel also holds the ones started just now.
  if (listener.paused) {
    // SDL_mixer marks a paused channel with the tick count, so a pause in SDL's first millisecond (tick 0)
    // would leave every channel playing. Wait that millisecond out; it happens at most once per start.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    // Repeated at each sync while paused, whereas the resume below runs just once, when the pause
    // ends.
    Mix_Pause(-1);
  }
  else if (paused_) Mix_Resume(-1);
  paused_ = listener.paused;
}

int AudioMixer::channelOf(ComponentId source) const {
  for (const Voice& v : voices_)
    if (v.source == source) return v.channel;
  // -1 therefore means either no voice or a voice whose channel has finished.
  return -1;
}

// A volume of -1 makes Mix_Volume report the current value without changing it.
int AudioMixer::channelVolume(int channel) { return Mix_Volume(channel, -1); }
bool AudioMixer::channelPlaying(int channel) { return channel >= 0 && Mix_Playing(channel) != 0; }
bool AudioMixer::channelPaused(int channel) { return channel >= 0 && Mix_Paused(channel) != 0; }

size_t AudioMixer::decodedBytes() const {
  size_t bytes = 0;
  for (const auto& [name, c] : chunks_)
    if (c) bytes += c->alen;
  return bytes;
}

}  // namespace tw
