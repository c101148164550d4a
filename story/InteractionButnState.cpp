#include "story/InteractionButnState.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/motion/VehicleService.h"

namespace tw {

using motion::VehicleService;

TW_BIND(InteractionButnState) {
  b.state("interactionImg", &InteractionButnState::interactionImg);
  b.state("timer", &InteractionButnState::timer);
  b.method("ShowInfo", &InteractionButnState::ShowInfo);
}

namespace {
// Runs during static initialisation, before a prompt can be expected, so the hook looks one up at
// each call and captures none.
const bool kListening = (InteractionButnState::listenToVehicleService(), true);
}  // namespace

void InteractionButnState::listenToVehicleService() {
  VehicleService::setPromptHook([] {
    if (InteractionButnState* prompt = Instance()) prompt->ShowInfo();
  });
}

InteractionButnState* InteractionButnState::Instance() {
  if (!instance) instance = Engine::get().findComponent<InteractionButnState>();
  return instance.get();
}

void InteractionButnState::onStart() {
  interactionImg = object().getComponent<Image>();
  if (Image* img = need(interactionImg, "interactionImg")) img->SetEnabled(false);
}

void InteractionButnState::onFrame() {
  if (Image* img = interactionImg.get()) {
    bool on = timer < kShowSeconds;
    if (img->enabled() != on) img->SetEnabled(on);
  }
  // Added after the comparison, so the first frame after ShowInfo tests 0 and shows the image
  // however long that frame was.
  timer += float(Engine::get().clock().deltaTime());
}

void InteractionButnState::ShowInfo() {
  if (interactionImg) timer = 0;
}

}  // namespace tw
