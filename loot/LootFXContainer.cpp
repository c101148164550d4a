/*
 * Looks the container up by name on each call, keeping no pointer, and creates it only if absent.
 */
#include "loot/LootFXContainer.h"

#include "platform/core/Engine.h"

namespace tw::loot {

SceneObject* findOrCreateFXContainer() {
  Engine& engine = Engine::get();
  if (SceneObject* found = engine.findByName(kFXContainerName, true)) return found;
  return engine.createObject(kFXContainerName);
}

}  // namespace tw::loot
