/*
 * Registers one music handler at start and releases it on destruction.
 */
#include "flow/BGMusicHandler.h"

#include "platform/core/Engine.h"

namespace tw {

TW_BIND(BGMusicHandler) { b.state("mySource", &BGMusicHandler::mySource); }

void BGMusicHandler::onStart() {
  if (!instance_.get()) {
    instance_ = this;
  } else {
    SetEnabled(false);
    Engine::get().destroy(this);
  }
  mySource = object().getComponent<AudioSource>();
}

void BGMusicHandler::onDestroyed() {
  // A duplicate being destroyed must leave the registered handler in place.
  if (instance_.get() == this) instance_ = {};
}

}  // namespace tw
