// KeyShortcut: a key that clicks the Button on its object (Escape for the HUD's pause button and for the pause
// panel's resume) when a tap at the button's centre would click it, so a covered button is left alone. One key
// clicks at most one button per frame, the first in world order, so a key bound to both pausing and resuming
// does not undo itself.
#pragma once
#include <string>

#include "platform/core/Component.h"

namespace tw {

class KeyShortcut : public Behaviour {
  TW_CLASS(KeyShortcut, Behaviour)
 public:
  std::string key = "Escape";  // an Input key name; default "Escape"

  void onFrame() override;
};

}  // namespace tw
