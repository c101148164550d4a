// The rider bank: a data asset ("PlayerBank" in content/assets) listing the riders a level can spawn,
// in the rider screen's order.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Content.h"
#include "platform/core/ObjectRef.h"

namespace tw {

// One rider of the bank.
struct PlayerEntry {
  TW_RECORD(PlayerEntry)
  ObjectTemplate playerObject;  // the rider to spawn; no default
  bool unlocked = false;        // = false, kept for the designer; nothing reads it
  float maxHealth = 180;        // = 180, kept for the designer; nothing reads it
  int price = 50000;            // = 50000, kept for the designer; the rider screen has its own prices
};

class PlayerBank : public Asset {
  TW_RECORD(PlayerBank)
 public:
  const ClassInfo& classInfo() const override { return staticClass(); }

  std::vector<PlayerEntry> players;

  // The "PlayerBank" asset, loaded on first use. Null while it is missing or of another type; each later
  // use tries the load again.
  static PlayerBank* Instance();
  // Empties the slot, so the next use loads again (tests that swap the content folder).
  static void forgetInstance();

 private:
  // A copy of the loaded asset, so the slot does not depend on the content cache's lifetime.
  static std::unique_ptr<PlayerBank> instace;
};

}  // namespace tw
