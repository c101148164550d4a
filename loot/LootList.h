// LootList: one loot type offered to a LootGenerator: a label for the designer and the templates of that type.
#pragma once
#include <string>
#include <vector>

#include "platform/core/ObjectRef.h"
#include "platform/core/Reflection.h"

namespace tw {

struct LootList {
  TW_RECORD(LootList)

  std::string name;                           // = ""; the designer's label, no effect
  std::vector<ObjectTemplate> lootTemplates;  // = none; each a template carrying a LootObject
};

}  // namespace tw
