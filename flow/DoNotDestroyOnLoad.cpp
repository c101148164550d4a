#include "flow/DoNotDestroyOnLoad.h"

#include "platform/core/Engine.h"

namespace tw {

TW_BIND(DoNotDestroyOnLoad) {}

void DoNotDestroyOnLoad::onEnabled() {
  if (!instance_.get()) {
    instance_ = this;
    Engine::get().markSurvivesLoads(&object());
    return;
  }
  // Any later enabling, its own included, takes the object away: only a first arrival keeps it.
  Engine::get().destroyImmediate(&object());
}

void DoNotDestroyOnLoad::onDestroyed() {
  if (instance_.get() == this) instance_ = {};
}

}  // namespace tw
