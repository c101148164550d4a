// Destroys its own object `time` seconds of game time after it starts.
#pragma once
#include "platform/core/Component.h"

namespace tw {

class DestroyAfter : public Behaviour {
  TW_CLASS(DestroyAfter, Behaviour)
 public:
  float time = 0;  // = 0 s of game time: gone at the first chance after start

  void Destroy();
  void onStart() override;
};

}  // namespace tw
