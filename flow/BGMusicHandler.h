// BGMusicHandler: the background-music singleton. The first one registers; a later one removes only itself
// (its object and audio source stay). Nothing here starts or stops the music: the audio source plays by its
// own settings, and the volume setting reaches it through mySource.
#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class BGMusicHandler : public Behaviour {
  TW_CLASS(BGMusicHandler, Behaviour)
 public:
  static BGMusicHandler* Instance() { return instance_.get(); }
  AudioSource* source() const { return mySource.get(); }

  void onStart() override;
  void onDestroyed() override;

 private:
  static inline InstanceSlot<BGMusicHandler> instance_;
  Ref<AudioSource> mySource;  // the audio source on this object
};

}  // namespace tw
