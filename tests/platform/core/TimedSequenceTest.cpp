#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Probe.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;

TimedSequence steps(std::vector<std::string>& out) {
  out.push_back("begin");
  co_await WaitSeconds{1};
  out.push_back("after game second");
  co_await WaitRealSeconds{1};
  out.push_back("after real second");
  co_await NextFrame{};
  out.push_back("next frame");
}

class Sequences : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = engine.createObject("Owner")->addComponent<TestProbe>();
    engine.frame(kFrame);
  }
  void run(double seconds) {
    for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i) engine.frame(kFrame);
  }
  Engine engine;
  TestProbe* owner = nullptr;
  std::vector<std::string> out;
};

TEST_F(Sequences, RunAtOnceUpToTheFirstWait) {
  owner->startSequence(steps(out));
  EXPECT_EQ(out, std::vector<std::string>{"begin"});
}

TEST_F(Sequences, GameWaitsStandStillWhileTheWorldIsFrozenRealWaitsDoNot) {
  owner->startSequence(steps(out));
  FreezeWorld();
  run(5);
  EXPECT_EQ(out.size(), 1u);  // the game second never passes
  ResumeWorld();
  run(1.0);
  EXPECT_EQ(out.back(), "after game second");  // the real wait began in that same frame
  FreezeWorld();
  run(1.0 - kFrame);
  EXPECT_EQ(out.back(), "after game second");
  engine.frame(kFrame);
  EXPECT_EQ(out.back(), "after real second");
  engine.frame(kFrame);
  EXPECT_EQ(out.back(), "next frame");
  EXPECT_EQ(engine.runningSequences(), 0u);
}

TEST_F(Sequences, NextFrameWaitsExactlyOneFrame) {
  auto seq = [](std::vector<std::string>& o) -> TimedSequence {
    co_await NextFrame{};
    o.push_back("one");
    co_await NextFrame{};
    o.push_back("two");
  };
  owner->startSequence(seq(out));
  EXPECT_TRUE(out.empty());
  engine.frame(kFrame);
  EXPECT_EQ(out.size(), 1u);
  engine.frame(kFrame);
  EXPECT_EQ(out.size(), 2u);
}

TEST_F(Sequences, DisablingTheOwnerStopsThemForGood) {
  owner->startSequence(steps(out));
  owner->SetEnabled(false);
  owner->SetEnabled(true);
  run(3);
  EXPECT_EQ(out.size(), 1u);
  EXPECT_EQ(engine.runningSequences(), 0u);
}

TEST_F(Sequences, DestroyingTheOwnerStopsThem) {
  owner->startSequence(steps(out));
  engine.destroy(&owner->object());
  run(3);
  EXPECT_EQ(out.size(), 1u);
}

TEST_F(Sequences, ASequenceMayDisableItsOwnOwner) {
  auto seq = [](TestProbe& self, std::vector<std::string>& o) -> TimedSequence {
    co_await NextFrame{};
    self.SetEnabled(false);  // stops this very sequence once it yields
    o.push_back("still here");
    co_await NextFrame{};
    o.push_back("never");
  };
  owner->startSequence(seq(*owner, out));
  run(0.5);
  EXPECT_EQ(out, std::vector<std::string>{"still here"});
}

// Many sequences of two frame sizes, waiting on all three clocks, with some of their owners stopped on the way:
// each one's locals stay its own and every wait still ends on its clock.
TEST_F(Sequences, ManySequencesKeepTheirOwnStateAndWaits) {
  auto small = [](int id, std::vector<int>& done) -> TimedSequence {
    co_await NextFrame{};
    co_await WaitSeconds{0.5};
    done.push_back(id);
  };
  auto large = [](int id, std::vector<int>& done) -> TimedSequence {
    int trail[64];
    for (int k = 0; k < 64; ++k) trail[k] = id * 100 + k;
    co_await WaitRealSeconds{0.25};
    co_await NextFrame{};
    int sum = 0;
    for (int k = 0; k < 64; ++k) sum += trail[k] - id * 100;
    if (sum == 63 * 64 / 2) done.push_back(id);
  };
  std::vector<TestProbe*> owners;
  std::vector<int> done;
  for (int i = 0; i < 200; ++i) {
    owners.push_back(engine.createObject("Owner")->addComponent<TestProbe>());
    owners.back()->startSequence(i % 2 ? large(i, done) : small(i, done));
  }
  for (int i = 0; i < 200; i += 5) owners[size_t(i)]->SetEnabled(false);
  run(0.25);
  EXPECT_TRUE(done.empty());
  run(0.5);
  std::vector<int> expected;
  for (int i = 0; i < 200; ++i)
    if (i % 5) expected.push_back(i);
  std::sort(done.begin(), done.end());
  EXPECT_EQ(done, expected);
  EXPECT_EQ(engine.runningSequences(), 0u);
}

TEST_F(Sequences, AnOwnerThatIsDisabledOrInactiveDoesNotStartThem) {
  log::setEcho(false);
  log::clear();
  SceneObject* hidden = engine.createObject("Hidden");
  auto* onHidden = hidden->addComponent<TestProbe>();
  hidden->SetActive(false);
  auto* disabled = engine.createObject("Off")->addComponent<TestProbe>();
  disabled->SetEnabled(false);
  for (TestProbe* p : {onHidden, disabled, disabled}) p->startSequence(steps(out));
  run(3);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(engine.runningSequences(), 0u);
  size_t lines = 0;
  for (const LogLine& l : log::lines()) lines += l.text.find("does not run") != std::string::npos;
  EXPECT_EQ(lines, 2u) << "once per owner";
  log::setEcho(true);
}

// Started in onCreated, before the owner is enabled: whatever ends the owner there ends the sequence too.
TEST_F(Sequences, OneStartedInOnCreatedStopsWithAnOwnerThatNeverGetsEnabled) {
  const std::vector<std::function<void(TestProbe&)>> endings = {
      [](TestProbe& p) { p.SetEnabled(false); },
      [](TestProbe& p) { p.object().SetActive(false); },
      [](TestProbe& p) { Engine::get().destroyImmediate(&p.object()); },
  };
  for (const auto& end : endings) {
    SceneObject* o = engine.createObject("Late");
    o->SetActive(false);
    auto* p = o->addComponent<TestProbe>();
    p->onCreatedDo = [&](TestProbe& self) {
      self.startSequence(steps(out));
      end(self);
    };
    o->SetActive(true);
    run(3);
    EXPECT_EQ(out, std::vector<std::string>{"begin"});
    EXPECT_EQ(engine.runningSequences(), 0u);
    out.clear();
  }
}

// A step that stops other sequences and starts many more (moving the list): the stopped ones, before or after it
// in the list, never run again, and every one started keeps its own wait.
TEST_F(Sequences, StepsThatStopAndStartOthersMidPhase) {
  auto* other = engine.createObject("Other")->addComponent<TestProbe>();
  std::vector<int> ticks(3, 0);
  auto ticking = [](int& n) -> TimedSequence {
    for (;;) {
      ++n;
      co_await NextFrame{};
    }
  };
  other->startSequence(ticking(ticks[0]));
  auto boss = [&](TestProbe& victim) -> TimedSequence {
    co_await NextFrame{};
    victim.stopSequences();
    for (int i = 0; i < 100; ++i) owner->startSequence(steps(out));
  };
  owner->startSequence(boss(*other));
  other->startSequence(ticking(ticks[1]));
  owner->startSequence(ticking(ticks[2]));
  engine.frame(kFrame);  // the first ticker ran before the stop; the second never again
  EXPECT_EQ(ticks, (std::vector<int>{2, 1, 2}));
  EXPECT_EQ(out.size(), 100u);
  run(3);
  EXPECT_EQ(ticks[0], 2);
  EXPECT_EQ(ticks[1], 1);
  EXPECT_GT(ticks[2], 100);
  EXPECT_EQ(std::count(out.begin(), out.end(), "next frame"), 100);
  EXPECT_EQ(engine.runningSequences(), 1u);
}

TEST_F(Sequences, StrangeWaitsEndAtOnceOrNever) {
  struct Case { double seconds; bool ends; };
  const double inf = std::numeric_limits<double>::infinity();
  for (Case c : {Case{-1, true}, Case{-inf, true}, Case{inf, false}, Case{std::nan(""), false}}) {
    bool done = false;
    auto seq = [](double s, bool& d) -> TimedSequence {
      co_await WaitSeconds{s};
      d = true;
    };
    owner->startSequence(seq(c.seconds, done));
    engine.frame(kFrame);
    EXPECT_EQ(done, c.ends) << c.seconds;
    owner->stopSequences();
  }
  EXPECT_EQ(engine.runningSequences(), 0u);
}

TEST_F(Sequences, CallLaterRunsOnGameTimeAndIsDroppedForAGoneOwner) {
  owner->label = "o";
  journal().clear();
  engine.callLater(*owner, "Ping", 1);
  FreezeWorld();
  run(2);
  EXPECT_TRUE(std::find(journal().begin(), journal().end(), "o.Ping") == journal().end());
  ResumeWorld();
  run(1.0 + kFrame);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "o.Ping"), 1);

  journal().clear();
  engine.callLater(*owner, "Ping", 0.5);
  engine.destroy(&owner->object());
  run(1);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "o.Ping"), 0);
}

}  // namespace
}  // namespace tw::test
