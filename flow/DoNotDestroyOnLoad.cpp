#include "flow/DoNotDestroyOnLoad.h"

#include "platform/core/Engine.h"

namespace tw {

TW_BIND(DoNotDestroyOnLoad) {}

void DoNotDestroyOnLoad::onEnabled() {
  if (instance_.get() == this) return;  // the kept object switched off and on again stays kept
  if (instance_.claim(this)) {
    Engine::get().markSurvivesLoads(&object());
    return;
  }
  // A later arrival takes its whole object away, children and all.
  Engine::get().destroyImmediate(&object());
}

void DoNotDestroyOnLoad::onDestroyed() {
  instance_.release(this);
}

}  // namespace tw
