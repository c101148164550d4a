#include "actors/HealthBarHandler.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Engine.h"

namespace tw::test {
namespace {

TEST(HealthBar, TheShareIsHealthOverCapacityHeldWithinTheBar) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case { float health, capacity, share; };
  for (Case c : {Case{180, 180, 1}, {45, 180, 0.25f}, {0, 180, 0}, {-5, 180, 0}, {300, 180, 1}, {1, 0, 0},
                 {1, -1, 0}, {nan, 180, 0}, {1, nan, 0}}) {
    EXPECT_FLOAT_EQ(HealthBarHandler::share(c.health, c.capacity), c.share) << c.health << " of " << c.capacity;
  }
}

// Without a player given, the bar follows the scene's rider, also while it sits switched off in a vehicle.
TEST(HealthBar, FillsFromTheScenesRiderEveryFrame) {
  Engine engine;
  auto* bar = engine.createObject("Bar")->addComponent<Image>();
  auto* handler = engine.createObject("Health")->addComponent<HealthBarHandler>();
  handler->healthBar = bar;
  engine.frame(1.0 / 60);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1);  // no rider yet: the bar is left as it is
  auto* rider = engine.createObject("Rider")->addComponent<PlayerControls>();
  rider->totalHealthcapacity = 200;
  rider->currentHealth = 50;
  rider->object().SetActive(false);
  engine.frame(1.0 / 60);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.25f);
  rider->currentHealth = 150;
  engine.frame(1.0 / 60);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.75f);
}

}  // namespace
}  // namespace tw::test
