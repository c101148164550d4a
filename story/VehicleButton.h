// VehicleButton: the HUD's enter/exit button. It is offered only when pressing it does something: shown (and so
// pressable) while the walking player stands within reach of an enterable vehicle, reading enterText, and while the
// player sits in a vehicle, reading exitText; hidden otherwise. It sits on an object that stays active (the touch
// controls' holder) and switches the button's object.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/Text.h"

namespace tw {

class VehicleButton : public Behaviour {
  TW_CLASS(VehicleButton, Behaviour)
 public:
  ObjectRef button;                  // default none; the button's object, shown and hidden
  Ref<Text> label;                   // default none; its caption
  std::string enterText = "ENTER";   // = "ENTER"; the caption on foot
  std::string exitText = "EXIT";     // = "EXIT"; the caption while seated

  void onFrame() override;
};

}  // namespace tw
