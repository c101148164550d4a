// A goal: the player walking into its trigger volume completes the level, and the goal switches itself off.
#pragma once
#include <string>

#include "platform/core/Component.h"

namespace tw {

class leveltrigger : public Behaviour {
  TW_CLASS(leveltrigger, Behaviour)
 public:
  std::string playerTag = "Player";  // = "Player"; only an object with this tag completes the level

  void onTriggerEnter(Collider& other) override;
};

}  // namespace tw
