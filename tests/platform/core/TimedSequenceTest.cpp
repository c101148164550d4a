#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "Probe.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// Passes through each kind of wait once and leaves a word after it. The coroutine keeps a
// reference to `out`, so the list must exist whenever the sequence is resumed.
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
    // Rounding is needed because seconds / kFrame may land just under a whole number. Cutting it
    // off could turn 60 frames into 59.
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
  // This is 59 frames, one short of the real second. The single frame after it must end the wait,
  // which fixes the moment to the frame.
  run(1.0 - kFrame);
  EXPECT_EQ(out.back(), "after game second");
  engine.frame(kFrame);
  EXPECT_EQ(out.back(), "after real second");
  engine.frame(kFrame);
  EXPECT_EQ(out.back(), "next frame");
  EXPECT_EQ(engine.runningSequences(), 0u);
}

TEST_F(Sequences, NextFrameWaitsExactlyOneFrame) {
  // The list is passed as a parameter because parameters are kept in the coroutine's own frame. A
  // capture would live in the lambda object instead.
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
  // Enabling the owner again must not revive the sequence. Three seconds would be enough for all
  // its waits, yet only "begin" is there.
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
    // The array makes this coroutine's frame much larger than the small one's and is read again
    // after two waits. Memory shared by mistake with another sequence would change the sum.
    int trail[64];
    for (int k = 0; k < 64; ++k) trail[k] = id * 100 + k;
    co_await WaitRealSeconds{0.25};
    co_await NextFrame{};
    int sum = 0;
    for (int k = 0; k < 64; ++k) sum += trail[k] - id * 100;
    // The sum of 0 to 63 is 2016. A sequence with damaged locals does not report, so its id would
    // be missing from the result.
    if (sum == 63 * 64 / 2) done.push_back(id);
  };
  std::vector<TestProbe*> owners;
  std::vector<int> done;
  for (int i = 0; i < 200; ++i) {
    owners.push_back(engine.createObject("Owner")->addComponent<TestProbe>());
    owners.back()->startSequence(i % 2 ? large(i, done) : small(i, done));
  }
  // Stops ids 0, 5, 10 and so on, 40 of the 200, from both kinds, before any wait has ended.
  for (int i = 0; i < 200; i += 5) owners[size_t(i)]->SetEnabled(false);
  run(0.25);
  // The large ones still have a frame to wait after their quarter second, and the small ones need
  // half a second more.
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

// Started in onCreated, before the owner is enabled: whatever ends the owner there ends the sequence too, and
// disabling it there stops the sequence for good as it would later.
TEST_F(Sequences, OneStartedInOnCreatedStopsWithAnOwnerThatNeverGetsEnabled) {
  const std::vector<std::function<void(TestProbe&)>> endings = {
      [](TestProbe& p) { p.SetEnabled(false); },
      [](TestProbe& p) { p.object().SetActive(false); },
      [](TestProbe& p) { Engine::get().destroyImmediate(&p.object()); },
      [](TestProbe& p) {
        p.SetEnabled(false);
        p.SetEnabled(true);
      },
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

// Writes its name when its sequence's frame is destroyed.
struct Released {
  std::vector<std::string>& log;
  std::string name;
  ~Released() { log.push_back(name); }
};

TimedSequence ticking(std::string name, int& ticks, std::vector<std::string>& released) {
  Released r{released, std::move(name)};
  for (;;) {
    ++ticks;
    co_await NextFrame{};
  }
}

// A step destroys at once its own owner, or that of a sequence before or after it in the list: the step goes on
// to its next wait, the victim's sequence never runs again, and its frame is released within the frame.
TEST_F(Sequences, AStepMayDestroyItsOwnOwnerOrAnother) {
  auto destroyer = [](TestProbe& target, std::vector<std::string>& o,
                      std::vector<std::string>& released) -> TimedSequence {
    Released r{released, "1"};
    co_await NextFrame{};
    Engine::get().destroyImmediate(&target.object());
    o.push_back("went on");
    co_await NextFrame{};
    o.push_back("next");
    for (;;) co_await NextFrame{};
  };
  std::vector<std::string> released;
  for (size_t victim = 0; victim < 3; ++victim) {
    std::vector<TestProbe*> p;  // before the destroyer in the list, the destroyer, after it
    for (int i = 0; i < 3; ++i) p.push_back(engine.createObject("P")->addComponent<TestProbe>());
    std::vector<int> ticks(3, 0);
    released.clear();
    out.clear();
    p[0]->startSequence(ticking("0", ticks[0], released));
    p[1]->startSequence(destroyer(*p[victim], out, released));
    p[2]->startSequence(ticking("2", ticks[2], released));
    engine.frame(kFrame);
    EXPECT_EQ(released, std::vector<std::string>{std::to_string(victim)});
    EXPECT_EQ(out, std::vector<std::string>{"went on"});
    const std::vector<int> atDestroy = ticks;
    run(0.1);
    for (size_t i : {0u, 2u}) {
      if (i == victim) EXPECT_EQ(ticks[i], atDestroy[i]) << victim;
      else EXPECT_EQ(ticks[i], atDestroy[i] + 6) << victim;
    }
    EXPECT_EQ(out.back(), victim == 1 ? "went on" : "next");
    for (size_t i = 0; i < 3; ++i)
      if (i != victim) engine.destroyImmediate(&p[i]->object());
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released, (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(engine.runningSequences(), 0u);
  }
}

// A frame's locals may stop and start sequences as the frame is destroyed, whatever ended it: the stopped one
// runs no more and the started one runs on.
TEST_F(Sequences, FrameLocalsMayStopAndStartSequencesAsTheFrameGoes) {
  struct Will {
    std::function<void()> atRelease;
    ~Will() { atRelease(); }
  };
  auto holding = [](TestProbe& self, int frames, bool disablesOwner, std::function<void()> atRelease) -> TimedSequence {
    Will will{std::move(atRelease)};
    co_await NextFrame{};
    if (disablesOwner) self.SetEnabled(false);
    for (int i = 1; i < frames; ++i) co_await NextFrame{};
  };
  auto stopping = [](TestProbe& victim) -> TimedSequence {
    co_await NextFrame{};
    victim.stopSequences();
  };
  auto* other = engine.createObject("Other")->addComponent<TestProbe>();
  auto* heir = engine.createObject("Heir")->addComponent<TestProbe>();
  auto* stopper = engine.createObject("Stopper")->addComponent<TestProbe>();
  struct Ending {
    const char* name;
    int frames;  // the holding sequence's own length
    bool disablesOwner;
    std::function<void(TestProbe&)> end;  // right after it started
  };
  const Ending endings[] = {
      {"ends by itself", 1, false, [](TestProbe&) {}},
      {"stopped between frames", 1000, false, [](TestProbe& o) { o.stopSequences(); }},
      {"stopped by its own step", 1000, true, [](TestProbe&) {}},
      {"stopped by another's step", 1000, false, [&](TestProbe& o) { stopper->startSequence(stopping(o)); }},
      {"owner destroyed at the frame's end", 1000, false, [](TestProbe& o) { Engine::get().destroy(&o.object()); }},
  };
  std::vector<std::string> released;
  for (const Ending& e : endings) {
    auto* holder = engine.createObject("Holder")->addComponent<TestProbe>();
    const ComponentId holderId = holder->id();
    int otherTicks = 0, heirTicks = 0;
    other->startSequence(ticking("other", otherTicks, released));
    holder->startSequence(holding(*holder, e.frames, e.disablesOwner, [&] {
      other->stopSequences();
      heir->startSequence(ticking("heir", heirTicks, released));
    }));
    e.end(*holder);
    run(0.1);
    EXPECT_GT(heirTicks, 0) << e.name;
    const int otherAtEnd = otherTicks, heirAtEnd = heirTicks;
    run(0.1);
    EXPECT_EQ(otherTicks, otherAtEnd) << e.name;
    EXPECT_EQ(heirTicks, heirAtEnd + 6) << e.name;
    EXPECT_EQ(engine.runningSequences(), 1u) << e.name;
    heir->stopSequences();
    if (Component* left = engine.component(holderId)) engine.destroyImmediate(&left->object());
  }
  EXPECT_EQ(std::count(released.begin(), released.end(), "heir"), 5);
}

// "The next frame" is one frame on from where the sequence was started: in a frame update, in a step of the
// sequences phase, or in the first step of a sequence started in a frame update.
TEST_F(Sequences, NextFrameIsOneFrameOnFromWhereverItStarts) {
  auto marks = [](std::vector<long>& at) -> TimedSequence {
    at.push_back(long(Engine::get().clock().frameCount()));
    co_await NextFrame{};
    at.push_back(long(Engine::get().clock().frameCount()));
  };
  auto starting = [&](std::vector<long>& at) -> TimedSequence {
    owner->startSequence(marks(at));
    co_await NextFrame{};
  };
  auto inPhase = [&](std::vector<long>& at) -> TimedSequence {
    co_await NextFrame{};
    owner->startSequence(marks(at));
  };
  const std::vector<std::function<TimedSequence(std::vector<long>&)>> starts = {marks, starting, inPhase};
  for (size_t i = 0; i < starts.size(); ++i) {
    std::vector<long> at;
    bool begun = false;
    owner->onFrameDo = [&](TestProbe& self) {
      if (!std::exchange(begun, true)) self.startSequence(starts[i](at));
    };
    run(0.1);
    owner->onFrameDo = nullptr;
    ASSERT_EQ(at.size(), 2u) << i;
    EXPECT_EQ(at[1], at[0] + 1) << i;
  }
}

// A step that disables its owner and enables it again stops its own sequence for good; one it starts after that
// runs.
TEST_F(Sequences, AStepThatDisablesAndReEnablesItsOwnerMayStartAnother) {
  std::vector<std::string> released;
  int ticks = 0;
  auto seq = [&](TestProbe& self) -> TimedSequence {
    co_await NextFrame{};
    self.SetEnabled(false);
    self.SetEnabled(true);
    self.startSequence(ticking("new", ticks, released));
    out.push_back("went on");
    co_await NextFrame{};
    out.push_back("never");
  };
  owner->startSequence(seq(*owner));
  run(0.1);
  EXPECT_EQ(out, std::vector<std::string>{"went on"});
  EXPECT_EQ(ticks, 6);
  EXPECT_EQ(engine.runningSequences(), 1u);
  owner->stopSequences();
  EXPECT_EQ(released, std::vector<std::string>{"new"});
}

// Started while its owner is being disabled or destroyed: it runs no further than its first wait, and never once
// the owner's memory is gone.
TEST_F(Sequences, OneStartedInOnDisabledOrOnDestroyedDoesNotOutliveItsOwner) {
  class Late : public TestProbe {
   public:
    std::function<void(Late&)> onDisabledDo, onDestroyedDo;
    void onDisabled() override { if (onDisabledDo) onDisabledDo(*this); }
    void onDestroyed() override { if (onDestroyedDo) onDestroyedDo(*this); }
  };
  auto touching = [](Late& self, std::vector<std::string>& o) -> TimedSequence {
    o.push_back("begin");
    co_await NextFrame{};
    o.push_back(self.label);
  };
  const std::vector<std::function<void(Late&)>> endings = {
      [](Late& p) { p.SetEnabled(false); },
      [](Late& p) { p.object().SetActive(false); },
      [](Late& p) { Engine::get().destroyImmediate(&p.object()); },
      [](Late& p) { Engine::get().destroy(&p.object()); },
  };
  log::setEcho(false);
  for (bool inDestroyed : {false, true}) {
    for (const auto& end : endings) {
      auto* p = engine.createObject("Late")->addComponent<Late>();
      const ComponentId id = p->id();
      (inDestroyed ? p->onDestroyedDo : p->onDisabledDo) = [&](Late& self) { self.startSequence(touching(self, out)); };
      end(*p);
      run(0.1);
      if (Component* left = engine.component(id)) engine.destroyImmediate(&left->object());
      run(0.1);
      EXPECT_LE(out.size(), 1u);
      EXPECT_EQ(engine.runningSequences(), 0u);
      out.clear();
    }
  }
  log::setEcho(true);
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
  // One frame beyond the second leaves room for rounding in the summed frame times.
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
