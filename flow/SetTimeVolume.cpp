/*
 * Sets volume and pause together on the engine's shared listener; closing writes fixed values, not
 * the ones found on opening.
 */
#include "flow/SetTimeVolume.h"

#include "platform/core/Engine.h"

namespace tw {

TW_BIND(SetTimeVolume) {}

void SetTimeVolume::onEnabled() {
  AudioListenerState& listener = Engine::get().listener();
  listener.volume = 0;
  listener.paused = true;
}

void SetTimeVolume::onDisabled() {
  AudioListenerState& listener = Engine::get().listener();
  listener.volume = 1;
  listener.paused = false;
}

}  // namespace tw
