/*
 * onStart() schedules Destroy() by its bound name, so the string there must match the one in the
 * binding.
 */
#include "story/DestroyAfter.h"

#include "platform/core/Engine.h"

namespace tw {

TW_BIND(DestroyAfter) {
  b.field("time", &DestroyAfter::time);
  b.method("Destroy", &DestroyAfter::Destroy);
}

void DestroyAfter::onStart() { Engine::get().callLater(*this, "Destroy", time); }

void DestroyAfter::Destroy() { Engine::get().destroy(&object()); }

}  // namespace tw
