// BootScene: the boot scene's own start. The world runs again whenever the boot scene starts (the pause menu
// and the game-over screen come back here with it frozen), and on a visit after the ad service has handed off
// to the main menu, the main menu loads at once: the ad service hands off only on its first start.
#pragma once
#include "platform/core/Component.h"

namespace tw {

class BootScene : public Behaviour {
  TW_CLASS(BootScene, Behaviour)
 public:
  void onStart() override;
};

}  // namespace tw
