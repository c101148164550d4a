// The reward package's clock and calendar on a scripted wall clock: day rules, stored keys, damaged stored
// times, and a device clock set backwards.
#include <gtest/gtest.h>

#include <climits>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/rewards/DailyRewards.h"
#include "platform/rewards/TimedRewards.h"

namespace tw::test {
namespace {

using namespace std::chrono;
constexpr double kFrame = 1.0 / 60;

class RewardListener : public Behaviour {
  TW_CLASS(RewardListener, Behaviour)
 public:
  std::vector<int> days;
  int canClaim = 0, initialised = 0;
  void Got(int day) { days.push_back(day); }
  void CanClaim() { ++canClaim; }
  void Initialised(bool error, std::string) { initialised += !error; }
};
TW_BIND(RewardListener) {}

class RewardClocks : public ::testing::Test {
 protected:
  // The wall clock is shared by the whole process, so each test puts it back to the scripted
  // start. Otherwise one test's advances would leak into the next.
  RewardClocks() {
    log::setEcho(false);
    log::clear();
    WallClock::get().set(WallClock::scriptedStart());
  }
  ~RewardClocks() override { log::setEcho(true); }

  // The rewards and the instance number are filled in before the frame, so the component already
  // has them when it first runs. Day d pays d * 100. The frame also moves the scripted wall clock
  // on by 1/60 second, which shows up in the stored claim time.
  DailyRewards* calendar(int days = 7, int instance = 0) {
    SceneObject* o = engine.createObject("Calendar");
    auto* c = o->addComponent<DailyRewards>();
    c->instance = instance;
    for (int d = 1; d <= days; ++d) c->rewards.push_back({"Coins", d * 100, ""});
    engine.frame(kFrame);
    return c;
  }
  TimedRewards* clock(int instance = 0) {
    SceneObject* o = engine.createObject("Clock");
    auto* c = o->addComponent<TimedRewards>();
    c->instance = instance;
    c->rewards = {{"Coins", 100, ""}};
    engine.frame(kFrame);
    return c;
  }
  void wallSet(WallTime t) { WallClock::get().set(t); }
  void wallAdvance(WallSpan s) { WallClock::get().advance(s); }
  // Advancing the wall clock alone changes nothing in the calendar: Tick takes in the new time,
  // then the refresh works out which day is due. A result of 0 means that no day can be claimed
  // now.
  int available(DailyRewards* c) {
    c->Tick();
    c->RefreshRewardsState();
    return c->availableReward();
  }

  Engine engine;
};

TEST_F(RewardClocks, DayRulesFollowTheLastClaim) {
  DailyRewards* c = calendar(3);
  EXPECT_EQ(available(c), 1);
  EXPECT_EQ(c->GetInstance(0), c);
  c->Claim();
  EXPECT_EQ(engine.store().getInt("LastReward"), 1);
  // One frame has passed since the scripted start, and 1/60 second is written as .0166667, to
  // seven decimals.
  EXPECT_EQ(engine.store().getText("LastRewardTime"), "2026-01-01T00:00:00.0166667+00:00");
  // Each advance counts from the step before, not from the last claim: 23:59 and then one minute
  // make the 24 hours, 47 hours and then one more make the 48.
  struct Step {
    WallSpan advance;
    int available;
    bool claim;
  } steps[] = {
      {hours(23) + minutes(59), 0, false},  // not yet
      {minutes(1), 2, true},                // 24 hours after the claim
      {hours(24), 3, true},                 // the last day
      {hours(24), 1, true},                 // after the last day the run starts again
      {hours(47), 2, false},
      {hours(1), 1, false},                 // 48 hours without a claim: day 1 again
  };
  for (const Step& s : steps) {
    wallAdvance(s.advance);
    EXPECT_EQ(available(c), s.available);
    if (s.claim) c->Claim();
  }
  // The fourth step claimed day 1, so a 0 here shows that the missed 48 hours also cleared the
  // last claimed day.
  EXPECT_EQ(c->lastReward(), 0);
}

TEST_F(RewardClocks, ClaimedEventCarriesTheDayAndNothingIsClaimedWhileNoneIsDue) {
  DailyRewards* c = calendar(7);
  RewardListener* l = engine.createObject("L")->addComponent<RewardListener>();
  c->onClaimPrize.subscribe(*l, &RewardListener::Got);
  c->Claim();
  // No time has passed since the first claim, so this one must neither raise the event nor count.
  c->Claim();
  EXPECT_EQ(l->days, std::vector<int>{1});
  // After this the listener hears nothing, yet the claim 25 hours later still goes through and
  // moves the last day to 2.
  c->onClaimPrize.unsubscribe(*l, &RewardListener::Got);
  wallAdvance(hours(25));
  c->Tick();
  c->Claim();
  EXPECT_EQ(l->days, std::vector<int>{1});
  EXPECT_EQ(c->lastReward(), 2);
}

// A non-zero instance puts its number at the end of each key, as in LastReward_2, while instance 0
// uses the bare names. Both components must be reset before the store is empty, since each deletes
// only its own keys.
TEST_F(RewardClocks, InstancesKeepKeysOfTheirOwnAndResetDeletesThem) {
  DailyRewards* c = calendar(7, 2);
  TimedRewards* t = clock(2);
  c->AddDebugHours(5);
  c->Claim();
  t->Claim(0);
  for (const char* key : {"LastRewardTime_2", "LastReward_2", "DebugTime_2", "TimedRewardsTime_2"})
    EXPECT_TRUE(engine.store().has(key)) << key;
  EXPECT_FALSE(engine.store().has("LastReward"));
  EXPECT_EQ(engine.store().getInt("DebugTime_2"), 5);
  c->Reset();
  t->Reset();
  EXPECT_TRUE(engine.store().keys().empty());
  EXPECT_EQ(available(c), 1);
  EXPECT_LE(t->remaining().count(), 0);
}

// A stored debug time at the ends of the integers, and debug hours added past them, move the calendar at most a
// thousand years, with a warning naming the key; its times never overflow.
TEST_F(RewardClocks, ExtremeDebugHoursAreCappedNotOverflowed) {
  constexpr int kCap = 24 * 366 * 1000;
  for (int stored : {INT_MAX, INT_MIN, kCap + 1}) {
    SCOPED_TRACE(stored);
    engine.store().setInt("DebugTime", stored);
    log::clear();
    DailyRewards* c = calendar();
    EXPECT_EQ(duration_cast<hours>(c->debugTime()).count(), stored > 0 ? kCap : -kCap);
    EXPECT_EQ(log::lines().size(), 1u);
    if (!log::lines().empty()) {
      EXPECT_NE(log::lines()[0].text.find("\"DebugTime\""), std::string::npos);
    }
    c->Claim();
    c->AddDebugHours(INT_MAX);
    c->AddDebugHours(INT_MAX);
    EXPECT_EQ(duration_cast<hours>(c->debugTime()).count(), kCap);
    EXPECT_EQ(engine.store().getInt("DebugTime"), kCap);
    EXPECT_LE(available(c), 1) << "a day-one reward at most: every span it compares is exact";
    EXPECT_LE(c->timeLeft(), hours(24));
    c->AddDebugHours(INT_MIN);
    EXPECT_EQ(duration_cast<hours>(c->debugTime()).count(), -kCap);
    c->Reset();
    engine.destroyImmediate(&c->object());
  }
}

TEST_F(RewardClocks, TimedClockIsDueAtOnceThenCountsDownFromEachClaim) {
  // The clock is built by hand rather than with clock(), because that helper runs a frame before
  // returning and the listener would subscribe too late to hear the initialisation.
  SceneObject* o = engine.createObject("Clock");
  auto* t = o->addComponent<TimedRewards>();
  t->rewards = {{"Coins", 100, ""}};
  RewardListener* l = o->addComponent<RewardListener>();
  t->onCanClaim.subscribe(*l, &RewardListener::CanClaim);
  t->onInitialize.subscribe(*l, &RewardListener::Initialised);
  engine.frame(kFrame);
  engine.frame(kFrame);
  EXPECT_EQ(l->initialised, 1);
  t->Tick();
  t->Tick();
  EXPECT_EQ(l->canClaim, 1);  // once per countdown
  t->Claim(0);
  EXPECT_EQ(t->formattedRemaining(), "01:00:00");
  // Half a second is still left here. The text drops the fraction and already reads 00:00:00, but
  // the claim event must wait for the remaining 500 milliseconds.
  wallAdvance(minutes(59) + seconds(59) + milliseconds(500));
  t->Tick();
  EXPECT_EQ(t->formattedRemaining(), "00:00:00");
  EXPECT_EQ(l->canClaim, 1);
  wallAdvance(milliseconds(500));
  t->Tick();
  EXPECT_EQ(l->canClaim, 2);
}

TEST_F(RewardClocks, DamagedStoredTimesCountAsAbsentAndAreReportedOnce) {
  // The damaged values have to be in the store before the components are created, as they are read
  // when those start. The second one is well formed except for its month, 13.
  engine.store().setText("LastRewardTime", "not a time");
  engine.store().setInt("LastReward", 4);
  engine.store().setText("TimedRewardsTime", "2026-13-01T00:00:00Z");
  DailyRewards* c = calendar(7);
  TimedRewards* t = clock();
  SceneObject* again = engine.createObject("Again");
  again->addComponent<TimedRewards>()->rewards = {{"Coins", 1, ""}};
  engine.frame(kFrame);
  EXPECT_EQ(available(c), 1);
  EXPECT_LE(t->remaining().count(), 0);
  int reports = 0;
  for (const LogLine& line : log::lines()) reports += line.text.find("Stored reward time") != std::string::npos;
  // There is one report for each damaged value, the calendar's and the clock's. The second timed
  // clock adds no third.
  EXPECT_EQ(reports, 2);
}

TEST_F(RewardClocks, ClockSetBackwardsDoesNotMakeAClaimDueAgain) {
  DailyRewards* c = calendar(7);
  TimedRewards* t = clock();
  c->Claim();
  t->Claim(0);
  wallAdvance(minutes(10));
  t->Tick();
  // Ten minutes of the hour were used up before the jump back, so 50 minutes must remain: time
  // running backwards neither adds to the countdown nor makes anything due.
  wallAdvance(-hours(30));
  t->Tick();
  EXPECT_EQ(available(c), 0);
  EXPECT_EQ(t->formattedRemaining(), "00:50:00");
  // A new run whose device clock is behind the stored claim counts from the claim.
  wallSet(WallClock::scriptedStart() - hours(48));
  // The new components use instance 0 as well, so they read the claims stored above, which now lie
  // about two days in the future. The countdown is held at one full hour instead of growing to 49.
  DailyRewards* later = calendar(7, 0);
  TimedRewards* laterClock = clock();
  EXPECT_EQ(available(later), 0);
  EXPECT_EQ(laterClock->formattedRemaining(), "01:00:00");
}

}  // namespace
}  // namespace tw::test
