// Plays a list of clips one after another on one audio source, starting again on each enabling.
#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/TimedSequence.h"

namespace tw {

class AudioManager : public Behaviour {
  TW_CLASS(AudioManager, Behaviour)
 public:
  Ref<AudioSource> adSource;        // the source that plays them
  std::vector<std::string> adClips; // = none; sound files under content/sounds, in playing order

  void onEnabled() override;

 private:
  TimedSequence playAudioSequentially();
};

}  // namespace tw
