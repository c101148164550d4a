// On a panel that silences the game while it is open: enabling mutes and pauses all audio, disabling turns it
// back on at full volume. The game clock is left alone.
#pragma once
#include "platform/core/Component.h"

namespace tw {

class SetTimeVolume : public Behaviour {
  TW_CLASS(SetTimeVolume, Behaviour)
 public:
  void onEnabled() override;
  void onDisabled() override;
};

}  // namespace tw
