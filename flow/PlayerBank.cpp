/*
 * Makes the rider list readable from asset data and hands out one shared copy of it. The first
 * successful Instance call fills the slot, and later calls return that same object until
 * forgetInstance empties it.
 */
#include "flow/PlayerBank.h"

#include "platform/core/Component.h"  // castSelf, which the record bindings need
#include "platform/core/Log.h"

namespace tw {

TW_BIND_RECORD(PlayerEntry) {
  b.field("playerObject", &PlayerEntry::playerObject);
  b.field("unlocked", &PlayerEntry::unlocked);
  b.field("maxHealth", &PlayerEntry::maxHealth);
  b.field("price", &PlayerEntry::price);
}

TW_BIND_RECORD(PlayerBank) { b.field("players", &PlayerBank::players); }
TW_REGISTER_ASSET(PlayerBank)

std::unique_ptr<PlayerBank> PlayerBank::instace;

// The pointer stays owned by the slot, so it must not be kept across forgetInstance.
PlayerBank* PlayerBank::Instance() {
  if (instace) return instace.get();
  Asset* loaded = content::loadAsset("PlayerBank");  // a missing or broken file is logged there
  // The cast also gives null for a failed load, so only a loaded asset of another type is reported
  // here.
  if (auto* bank = dynamic_cast<PlayerBank*>(loaded)) instace = std::make_unique<PlayerBank>(*bank);
  else if (loaded) log::error("The asset \"PlayerBank\" is a " + loaded->classInfo().name + ", not a PlayerBank");
  return instace.get();
}

void PlayerBank::forgetInstance() { instace.reset(); }

}  // namespace tw
