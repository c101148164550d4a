#include "story/AudioManager.h"

namespace tw {

TW_BIND(AudioManager) {
  b.field("adSource", &AudioManager::adSource);
  b.field("adClips", &AudioManager::adClips);
}

void AudioManager::onEnabled() { startSequence(playAudioSequentially()); }

TimedSequence AudioManager::playAudioSequentially() {
  co_await NextFrame{};
  for (const std::string& clip : adClips) {
    AudioSource* source = need(adSource, "adSource");
    if (!source) co_return;
    source->clip = clip;
    source->Play();
    // A clip that cannot play never reports playing, so the next one starts in this same step.
    while (adSource && adSource->isPlaying()) co_await NextFrame{};
  }
}

}  // namespace tw
