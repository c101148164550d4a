#include "flow/PlayerBank.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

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

}  // namespace
}  // namespace tw::test
