#include "story/VehicleButton.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/motion/VehicleService.h"

namespace tw {

using motion::VehicleService;

TW_BIND(VehicleButton) {
  b.field("button", &VehicleButton::button);
  b.field("label", &VehicleButton::label);
  b.field("enterText", &VehicleButton::enterText);
  b.field("exitText", &VehicleButton::exitText);
}

// Runs after the vehicle service's input phase, so it shows this frame's state.
void VehicleButton::onFrame() {
  SceneObject* shown = need(button, "button");
  if (!shown) return;
  const VehicleService& service = VehicleService::get();
  bool seated = service.driver() != nullptr;
  bool offer = seated || service.showPrompt();
  if (shown->activeSelf() != offer) shown->SetActive(offer);
  if (Text* text = label.get()) {
    const std::string& wanted = seated ? exitText : enterText;
    if (text->text != wanted) text->text = wanted;
  }
}

}  // namespace tw
