// The enter-vehicle prompt: its image shows while the vehicle service says the walking player can get in,
// and for 1 s of game time after. The service's prompt hook calls ShowInfo on the scene's first prompt.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/Image.h"

namespace tw {

class InteractionButnState : public Behaviour {
  TW_CLASS(InteractionButnState, Behaviour)
 public:
  static constexpr float kShowSeconds = 1;

  // The scene's prompt: the first one found, remembered while it lives; null when the scene has none.
  static InteractionButnState* Instance();
  // Attaches the prompt to the vehicle service's hook (done once at program start).
  static void listenToVehicleService();

  // Shows the prompt for the next second.
  void ShowInfo();

  void onStart() override;
  void onFrame() override;

 private:
  static inline Ref<InteractionButnState> instance;
  Ref<Image> interactionImg;  // the image on this object
  float timer = kShowSeconds; // game seconds since the last ShowInfo
};

}  // namespace tw
