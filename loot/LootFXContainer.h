// The shared parent of what collected loot leaves behind (effects, floating values): a plain root object
// named "LootFXContainer", made by whichever loot or value text needs it first and found by name afterwards.
#pragma once

namespace tw {

class SceneObject;

namespace loot {
inline constexpr const char* kFXContainerName = "LootFXContainer";
SceneObject* findOrCreateFXContainer();
}  // namespace loot

}  // namespace tw
