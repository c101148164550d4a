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
  // One handler per reward event, so a raise shows which event it reached.
  void Life() { calls().push_back(object().name() + ".Life"); }
  void DoubleCash() { calls().push_back(object().name() + ".DoubleCash"); }
  void FiftyCash() { calls().push_back(object().name() + ".FiftyCash"); }
  void Unlock() { calls().push_back(object().name() + ".Unlock"); }
  void Random() { calls().push_back(object().name() + ".Random"); }
  void PaidAndLeaves() {
    calls().push_back(object().name() + ".PaidAndLeaves");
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
  rewards::RewardLife.subscribe(rewardLife::of(*a, &RewardListener::Life));
  rewards::RewardDoubleCash.subscribe(rewardDoubleCash::of(*a, &RewardListener::DoubleCash));
  rewards::Reward50Cash.subscribe(reward50Coin::of(*a, &RewardListener::FiftyCash));
  rewards::RewardUnlock.subscribe(watchVideoUnlockPlayer::of(*a, &RewardListener::Unlock));
  rewards::RandomReward.subscribe(watchVideoRandomReward::of(*a, &RewardListener::Random));
  struct Case {
    int type;
    Calls heard;
  };
  const Case cases[] = {{1, {"A.Life"}}, {2, {"A.DoubleCash"}}, {3, {"A.FiftyCash"}}, {4, {"A.Unlock"}},
                        {5, {"A.Random"}}, {0, {}}, {6, {}}, {7, {}}, {-1, {}}};
  for (const Case& c : cases) {
    calls().clear();
    EXPECT_EQ(rewards::raise(c.type), !c.heard.empty()) << "type " << c.type;
    EXPECT_EQ(calls(), c.heard) << "type " << c.type;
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
