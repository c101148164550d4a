// A goal on a box trigger: an object with the right tag entering it switches the box off and completes the level.
#pragma once
#include <string>

#include "platform/core/Component.h"

namespace tw {

class LevelComplete : public Behaviour {
  TW_CLASS(LevelComplete, Behaviour)
 public:
  std::string tag = "Player";  // = "Player"; only an object with this tag completes the level

  // Completes the level through the level run.
  void OnlevelComplete();

  void onTriggerEnter(Collider& other) override;

 private:
  // Turns the sound back up; only an animation moment of the scene data calls it.
  void Volume();
};

}  // namespace tw
