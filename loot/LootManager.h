// LootManager: the level's loot tally, one running total per loot type, each shown in a HUD label.
// For display only: nothing else reads the totals, and money collected here is not added to "Currency".
// Until the first money pickup the money label shows the stored "Currency".
#pragma once
#include "loot/LootType.h"
#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/Text.h"

namespace tw {

class LootManager : public Behaviour {
  TW_CLASS(LootManager, Behaviour)
 public:
  // The level's tally; empty when the scene has none or it has gone with its scene.
  static LootManager* instance() { return instance_.get(); }

  int totalMoney = 0;          // money collected in this level
  Ref<Text> labelTotalMoney;   // = none; the money total, a plain number
  Ref<Text> labelTotalHP;      // = none; "HP - " and the health total
  Ref<Text> labelTotalAmmo;    // = none; "Ammo - " and the ammunition total
  Ref<Text> labelTotalXP;      // = none; "XP - " and the experience total

  // Adds `lootValue` to the total of `type` and shows the new total; an unknown type changes nothing.
  void IncreaseLoot(LootType type, int lootValue);

  void onCreated() override;
  void onDestroyed() override;

 private:
  static inline InstanceSlot<LootManager> instance_;
  int totalHP = 0;
  int totalAmmo = 0;
  int totalXP = 0;
};

}  // namespace tw
