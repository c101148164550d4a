/*
 * Schedules a call that deactivates its own object, by the method name bound below.
 */
#include "story/SetFalseMe.h"

#include "platform/core/Engine.h"

namespace tw {

TW_BIND(SetFalseMe) {
  b.field("time", &SetFalseMe::time);
  b.method("SetFalse", &SetFalseMe::SetFalse);
}

// The string must match the name given to b.method.
void SetFalseMe::onEnabled() { Engine::get().callLater(*this, "SetFalse", time); }

void SetFalseMe::SetFalse() { object().SetActive(false); }

}  // namespace tw
