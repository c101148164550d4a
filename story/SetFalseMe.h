// Hides its own object `time` seconds of game time after each time it is shown (a toast, a flash).
#pragma once
#include "platform/core/Component.h"

namespace tw {

class SetFalseMe : public Behaviour {
  TW_CLASS(SetFalseMe, Behaviour)
 public:
  float time = 2;  // = 2 s of game time; every enabling schedules one more hiding, none is cancelled

  void SetFalse();
  void onEnabled() override;
};

}  // namespace tw
