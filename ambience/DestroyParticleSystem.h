// DestroyParticleSystem: removes its object once the particle system beside it has finished (stopped emitting,
// no live particles). A looping effect never finishes, so it stays; an object without a system stays too.
#pragma once
#include "platform/core/Component.h"

namespace tw {

class DestroyParticleSystem : public Behaviour {
  TW_CLASS(DestroyParticleSystem, Behaviour)
 public:
  void onFrame() override;
};

}  // namespace tw
