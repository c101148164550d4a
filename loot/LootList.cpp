/*
 * Binds the label and templates by name for loading from data.
 */
#include "loot/LootList.h"

#include "platform/core/Component.h"

namespace tw {

TW_BIND_RECORD(LootList) {
  b.field("name", &LootList::name);
  b.field("lootTemplates", &LootList::lootTemplates);
}

}  // namespace tw
