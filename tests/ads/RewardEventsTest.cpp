/*
 * Pins down how reward events keep and call their handlers: order, duplicates, removal, owners
 * that are gone, and leaving in the middle of a raise. Listeners write their object's name and
 * method into one shared list, which the tests compare with the calls they expect. The events live
 * in the rewards namespace and not in the fixture, so the fixture clears them before and after
 * each test.
 */
#include "ads/RewardEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace tw::test {
namespace {

// The static list is built at first use and lives on from test to test, which is why SetUp()
// empties it.
std::vector<std::string>& calls() {
  static std::vector<std::string> c;
  return c;
}

class RewardListener : public Behaviour {
  TW_CLASS(RewardListener, Behaviour)
 public:
  void Paid() { calls().push_back(object().name() + ".Paid"); }
  void AlsoPaid() { calls().push_back(object().name() + ".AlsoPaid"); }
  void PaidAndLeaves() {
    calls().push_back(object().name() + ".PaidAndLeaves");
    // No token is kept from subscribing: a new handler built from the same owner and method counts
    // as equal to the subscribed one.
    rewards::RewardDoubleCash.unsubscribe(rewardDoubleCash::of(*this, &RewardListener::PaidAndLeaves));
  }
};
TW_BIND(RewardListener) {}

class RewardEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    rewards::clearAll();
    calls().clear();
    a = engine.createObject("A")->addComponent<RewardListener>();
    b = engine.createObject("B")->addComponent<RewardListener>();
  }
  // TearDown() runs before the fixture's members are destroyed, so the handlers go while the
  // engine and its listeners still exist.
  void TearDown() override { rewards::clearAll(); }
  static rewardDoubleCash paid(RewardListener* l) { return rewardDoubleCash::of(*l, &RewardListener::Paid); }
  using Calls = std::vector<std::string>;

  Engine engine;
  RewardListener* a = nullptr;
  RewardListener* b = nullptr;
};

TEST_F(RewardEvents, HandlersRunInSubscriptionOrderAndTwiceWhenAddedTwice) {
  rewards::RewardDoubleCash.subscribe(paid(b));
  rewards::RewardDoubleCash.subscribe(paid(a));
  rewards::RewardDoubleCash.subscribe(paid(b));
  rewards::RewardDoubleCash.raise();
  EXPECT_EQ(calls(), (Calls{"B.Paid", "A.Paid", "B.Paid"}));
}

TEST_F(RewardEvents, UnsubscribingRemovesTheOccurrenceAddedLast) {
  rewards::RewardDoubleCash.subscribe(paid(a));
  rewards::RewardDoubleCash.subscribe(paid(b));
  rewards::RewardDoubleCash.subscribe(paid(a));
  // Removing the earliest match instead would leave B ahead of A, so the order of the calls tells
  // the two rules apart.
  rewards::RewardDoubleCash.unsubscribe(paid(a));
  rewards::RewardDoubleCash.raise();
  EXPECT_EQ(calls(), (Calls{"A.Paid", "B.Paid"}));  // the first A stays ahead of B
}

TEST_F(RewardEvents, AHandlerIsItsOwnerAndOperationTogether) {
  rewards::RewardDoubleCash.subscribe(paid(a));
  rewards::RewardDoubleCash.subscribe(rewardDoubleCash::of(*a, &RewardListener::AlsoPaid));
  rewards::RewardDoubleCash.unsubscribe(paid(b));  // B's handler was never added: nothing changes
  rewards::RewardDoubleCash.unsubscribe(rewardDoubleCash::of(*a, &RewardListener::AlsoPaid));
  rewards::RewardDoubleCash.raise();
  EXPECT_EQ(calls(), (Calls{"A.Paid"}));
  EXPECT_EQ(rewards::RewardDoubleCash.subscribers(), 1u);
}

TEST_F(RewardEvents, AHandlerWhoseOwnerIsGoneIsSkipped) {
  rewards::RewardDoubleCash.subscribe(paid(a));
  rewards::RewardDoubleCash.subscribe(paid(b));
  // The subscription is left in place and its owner destroyed at once, so the raise meets a
  // handler without an owner. The pointer a must not be used after this.
  engine.destroyImmediate(&a->object());
  rewards::RewardDoubleCash.raise();
  EXPECT_EQ(calls(), (Calls{"B.Paid"}));
}

TEST_F(RewardEvents, AHandlerLeavingDuringTheRaiseDoesNotDisturbIt) {
  rewards::RewardDoubleCash.subscribe(rewardDoubleCash::of(*a, &RewardListener::PaidAndLeaves));
  rewards::RewardDoubleCash.subscribe(paid(b));
  // The first raise has to reach B although A's handler removes itself just before; the second
  // finds only B.
  rewards::RewardDoubleCash.raise();
  rewards::RewardDoubleCash.raise();
  EXPECT_EQ(calls(), (Calls{"A.PaidAndLeaves", "B.Paid", "B.Paid"}));
}

TEST_F(RewardEvents, EachRewardTypeRaisesItsOwnEventAndOtherTypesNone) {
  rewards::RewardLife.subscribe(rewardLife::of(*a, &RewardListener::Paid));
  rewards::RewardDoubleCash.subscribe(rewardDoubleCash::of(*a, &RewardListener::Paid));
  rewards::Reward50Cash.subscribe(reward50Coin::of(*a, &RewardListener::Paid));
  rewards::RewardUnlock.subscribe(watchVideoUnlockPlayer::of(*a, &RewardListener::Paid));
  rewards::RandomReward.subscribe(watchVideoRandomReward::of(*a, &RewardListener::Paid));
  struct Case {
    int type;
    bool raised;
  };
  for (Case c : {Case{1, true}, {2, true}, {3, true}, {4, true}, {5, true}, {0, false}, {6, false}, {7, false}, {-1, false}}) {
    // All five events call the same method, so the list must start empty for each type: one entry
    // means that exactly one event was raised.
    calls().clear();
    EXPECT_EQ(rewards::raise(c.type), c.raised) << "type " << c.type;
    EXPECT_EQ(calls().size(), c.raised ? 1u : 0u) << "type " << c.type;
  }
}

TEST_F(RewardEvents, AnEventWithNoSubscriberDoesNothing) {
  rewards::RewardDoubleCash.subscribe(paid(a));
  // The result says that the type is known, not that a handler was called.
  EXPECT_TRUE(rewards::raise(3));
  EXPECT_TRUE(calls().empty());
}

}  // namespace
}  // namespace tw::test
