// Cash sums and doublings hold within the 32-bit range instead of wrapping, and the balance grows through them.
#include "progress/Money.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"
#include "progress/ProgressKeys.h"

namespace tw::test {
namespace {

constexpr int kTop = std::numeric_limits<int>::max();
constexpr int kBottom = std::numeric_limits<int>::min();

TEST(Money, SumsAndDoublingsSaturateAtTheIntLimits) {
  struct Case {
    int a, b, sum;
  };
  for (Case c : {Case{1000, 200, 1200}, {2147483000, 1000, kTop}, {kTop, 1, kTop}, {kTop, kTop, kTop}, {-5, 3, -2},
                 {kBottom, -1, kBottom}, {kTop, kBottom, -1}})
    EXPECT_EQ(money::sum(c.a, c.b), c.sum) << c.a << " + " << c.b;
  for (auto [a, twice] : {std::pair{1000, 2000}, {1073741823, 2147483646}, {1073741824, kTop}, {kTop, kTop},
                          {-7, -14}, {kBottom, kBottom}})
    EXPECT_EQ(money::doubled(a), twice) << a;
}

TEST(Money, AddingToTheBalanceReadsAnAbsentKeyAsZeroAndStopsAtTheTop) {
  Engine engine;
  EXPECT_EQ(money::addToBalance(1000), 1000);
  EXPECT_EQ(engine.store().getInt(keys::Currency), 1000);
  engine.store().setInt(keys::Currency, kTop - 10);
  EXPECT_EQ(money::addToBalance(1000), kTop);
  EXPECT_EQ(engine.store().getInt(keys::Currency), kTop);
}

}  // namespace
}  // namespace tw::test
