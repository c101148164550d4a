#include "flow/BGMusicHandler.h"

#include "platform/core/Engine.h"

namespace tw {

TW_BIND(BGMusicHandler) { b.state("mySource", &BGMusicHandler::mySource); }

void BGMusicHandler::onStart() {
  if (!instance_.claim(this)) {
    SetEnabled(false);
    Engine::get().destroy(this);
  }
  mySource = object().getComponent<AudioSource>();
}

void BGMusicHandler::onDestroyed() {
  instance_.release(this);
}

}  // namespace tw
