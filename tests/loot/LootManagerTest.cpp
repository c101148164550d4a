#include "loot/LootManager.h"

#include "LootFixture.h"
#include "progress/ProgressKeys.h"

namespace tw::test {
namespace {

using Tally = LootFixture;

TEST_F(Tally, TheMoneyLabelShowsTheStoredCurrencyUntilTheFirstMoneyPickup) {
  engine.store().setInt(keys::Currency, 750);
  LootManager* t = tally();
  EXPECT_EQ(text(t->labelTotalMoney), "750");
  // A pickup of another type must leave the money label alone.
  t->IncreaseLoot(LootType::Health, 5);
  EXPECT_EQ(text(t->labelTotalMoney), "750");
  t->IncreaseLoot(LootType::Money, 20);
  // The label switches from the stored currency to the tally's own total, so it shows 20 and not
  // 770.
  EXPECT_EQ(text(t->labelTotalMoney), "20");
  EXPECT_EQ(engine.store().getInt(keys::Currency), 750) << "the tally is for display only";
}

TEST_F(Tally, EachTypeAddsToItsOwnTotalAndLabel) {
  LootManager* t = tally();
  // The label is held as a pointer to member, so one loop can check four different fields.
  struct { LootType type; int a, b; Ref<Text> LootManager::*label; const char* shown; } cases[] = {
      {LootType::Money, 10, 15, &LootManager::labelTotalMoney, "25"},
      {LootType::Health, 10, 15, &LootManager::labelTotalHP, "HP - 25"},
      {LootType::Ammo, 3, 4, &LootManager::labelTotalAmmo, "Ammo - 7"},
      {LootType::Experience, 20, 30, &LootManager::labelTotalXP, "XP - 50"},
  };
  for (auto& c : cases) {
    t->IncreaseLoot(c.type, c.a);
    t->IncreaseLoot(c.type, c.b);
    EXPECT_EQ(text(t->*c.label), c.shown);
  }
  EXPECT_EQ(t->totalMoney, 25);
}

TEST_F(Tally, AnUnknownTypeChangesNothing) {
  LootManager* t = tally();
  t->labelTotalHP->text = "HP - 0";
  // A value outside the named types must fall through without touching a total.
  t->IncreaseLoot(static_cast<LootType>(7), 50);
  EXPECT_EQ(t->totalMoney, 0);
  EXPECT_EQ(text(t->labelTotalHP), "HP - 0");
}

TEST_F(Tally, TotalsStopAtTheIntRangeInsteadOfWrapping) {
  LootManager* t = tally();
  t->IncreaseLoot(LootType::Money, 2'000'000'000);
  // The true sum, 4,000,000,000, does not fit an int, so the total stays at the largest one.
  t->IncreaseLoot(LootType::Money, 2'000'000'000);
  EXPECT_EQ(t->totalMoney, 2147483647);
}

TEST_F(Tally, ASecondTallyRemovesItselfButStillShowsTheCurrency) {
  engine.store().setInt(keys::Currency, 300);
  LootManager* first = tally();
  SceneObject* other = engine.createObject("OtherTally");
  other->SetActive(false);
  auto* second = other->addComponent<LootManager>();
  Text* money = engine.createObject("OtherMoney")->addComponent<Text>();
  second->labelTotalMoney = money;
  other->SetActive(true);
  // Read before any frame runs: the label is filled on activation, although this tally is about to
  // go.
  EXPECT_EQ(money->text, "300");
  // Three frames, enough for the deferred removal; the component goes while its object stays.
  run(0.05);
  EXPECT_EQ(LootManager::instance(), first);
  EXPECT_EQ(other->getComponent<LootManager>(), nullptr);
}

TEST_F(Tally, TheSlotEmptiesWithItsScene) {
  LootManager* t = tally();
  EXPECT_EQ(LootManager::instance(), t);
  engine.destroyImmediate(&t->object());
  EXPECT_EQ(LootManager::instance(), nullptr);
}

}  // namespace
}  // namespace tw::test
