// Builds object trees from scene data (scene files and templates).
// OBJECT: {"name", "tag" = "Untagged", "layer" = 0 (render layer, 0..31), "active" = true, "position" = [0,0,0],
// "rotation" = [0,0,0] (local Euler degrees), "scale" = [1,1,1], "components": [COMPONENT...], "children": [OBJECT...]}
// COMPONENT: {"type": "ClassName", "enabled" = true, "<field>": value, ...}
// Objects are built first and fields filled second, so references may point anywhere in the same tree.
// Every fault is collected as "<file>:<JSON pointer>: <sentence>"; with any fault nothing is kept.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Reflection.h"

namespace tw {

class SceneObject;

struct BuildResult {
  std::vector<ObjectId> roots;      // detached, not yet alive
  std::vector<std::string> errors;  // empty on success
};

// A scene file's {"name", "objects": [...]}. `expectName` (if not empty) must match "name".
BuildResult buildScene(const json& doc, const std::string& file, const std::string& expectName = {});
// One OBJECT tree (a template); paths in it are from its own root.
BuildResult buildTree(const json& object, const std::string& file);

}  // namespace tw
