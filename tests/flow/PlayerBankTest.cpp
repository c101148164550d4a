#include "flow/PlayerBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "actors/PlayerControls.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace tw::test {
namespace {

// The shipped bank: every rider names a template that builds, with the on-foot player's tag.
TEST(ShippedRiderBank, EveryRiderSpawnsAsThePlayer) {
  content::clearCaches();
  PlayerBank::forgetInstance();
  Engine engine;
  PlayerBank* bank = PlayerBank::Instance();
  ASSERT_NE(bank, nullptr);
  ASSERT_GE(bank->players.size(), 3u);
  for (const PlayerEntry& rider : bank->players) {
    SCOPED_TRACE(rider.playerObject.name);
    SceneObject* copy = rider.playerObject.instantiate({}, {});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->tag(), "Player");
  }
  PlayerBank::forgetInstance();
}

// Riders' strength rises with their price: a dearer rider spawns with at least the health of a cheaper one,
// starts at full health, and has the health the bank lists for it (what the rider screen tells the buyer).
TEST(ShippedRiderBank, ADearerRiderIsNeverWeaker) {
  content::clearCaches();
  PlayerBank::forgetInstance();
  Engine engine;
  PlayerBank* bank = PlayerBank::Instance();
  ASSERT_NE(bank, nullptr);
  std::vector<std::pair<int, float>> byPrice;  // price, health
  for (const PlayerEntry& rider : bank->players) {
    SCOPED_TRACE(rider.playerObject.name);
    SceneObject* copy = rider.playerObject.instantiate({}, {});
    ASSERT_NE(copy, nullptr);
    auto* vitals = copy->getComponent<PlayerControls>();
    ASSERT_NE(vitals, nullptr);
    EXPECT_EQ(vitals->currentHealth, vitals->totalHealthcapacity);
    EXPECT_EQ(vitals->totalHealthcapacity, rider.maxHealth);
    byPrice.emplace_back(rider.price, vitals->totalHealthcapacity);
  }
  std::sort(byPrice.begin(), byPrice.end());
  for (size_t i = 1; i < byPrice.size(); ++i)
    EXPECT_GE(byPrice[i].second, byPrice[i - 1].second) << "the rider priced " << byPrice[i].first;
  PlayerBank::forgetInstance();
}

}  // namespace
}  // namespace tw::test
