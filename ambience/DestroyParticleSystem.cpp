/*
 * Polls the particle system beside it each frame and queues the whole object for destruction once
 * that has stopped.
 */
#include "ambience/DestroyParticleSystem.h"

#include "platform/render/ParticleSystem.h"

namespace tw {

TW_BIND(DestroyParticleSystem) {}

void DestroyParticleSystem::onFrame() {
  ParticleSystem* effect = object().getComponent<ParticleSystem>();
  if (effect && effect->isStopped()) Engine::get().destroy(&object());
}

}  // namespace tw
