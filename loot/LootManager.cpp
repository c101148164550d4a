#include "loot/LootManager.h"

#include <climits>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"
#include "progress/ProgressKeys.h"

namespace tw {

TW_BIND(LootManager) {
  b.field("totalMoney", &LootManager::totalMoney);
  b.field("labelTotalMoney", &LootManager::labelTotalMoney);
  b.field("labelTotalHP", &LootManager::labelTotalHP);
  b.field("labelTotalAmmo", &LootManager::labelTotalAmmo);
  b.field("labelTotalXP", &LootManager::labelTotalXP);
  b.state("totalHP", &LootManager::totalHP);
  b.state("totalAmmo", &LootManager::totalAmmo);
  b.state("totalXP", &LootManager::totalXP);
}

namespace {
// Totals stop at the int range rather than wrap: a hostile value must not turn a tally negative.
int add(int total, int value) {
  long long sum = (long long)total + value;
  return int(sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : sum);
}
}  // namespace

void LootManager::onCreated() {
  if (!instance_.claim(this)) Engine::get().destroy(this);
  setText(labelTotalMoney, std::to_string(Engine::get().store().getInt(keys::Currency)));
}

void LootManager::onDestroyed() {
  instance_.release(this);
}

void LootManager::IncreaseLoot(LootType type, int lootValue) {
  switch (type) {
    case LootType::Money:
      totalMoney = add(totalMoney, lootValue);
      setText(labelTotalMoney, std::to_string(totalMoney));
      break;
    case LootType::Health:
      totalHP = add(totalHP, lootValue);
      setText(labelTotalHP, "HP - " + std::to_string(totalHP));
      break;
    case LootType::Ammo:
      totalAmmo = add(totalAmmo, lootValue);
      setText(labelTotalAmmo, "Ammo - " + std::to_string(totalAmmo));
      break;
    case LootType::Experience:
      totalXP = add(totalXP, lootValue);
      setText(labelTotalXP, "XP - " + std::to_string(totalXP));
      break;
  }
}

}  // namespace tw
