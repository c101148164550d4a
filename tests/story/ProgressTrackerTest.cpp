#include "story/ProgressTracker.h"

#include "../flow/LogMatch.h"
#include "StoryFixture.h"
#include "platform/core/SceneObject.h"
#include "progress/ProgressKeys.h"

namespace tw::test {
namespace {

class Tracker : public StoryFixture {
 protected:
  Tracker() {
    log::clear();
    hud = engine.createObject("Tracker");
    // Inactive before the tracker is added, so nothing starts while its references and total are
    // still unset.
    hud->SetActive(false);
    tracker = hud->addComponent<ProgressTracker>();
    tracker->filler = engine.createObject("Bar", hud)->addComponent<Image>();
    tracker->percentageTxt = engine.createObject("Number", hud)->addComponent<Text>();
    done = engine.createObject("Done");
    done->SetActive(false);
    const ClassInfo* cls = nullptr;
    const MethodInfo* method = nullptr;
    resolveCall("SceneObject.SetActive", cls, method);
    // Completion calls SetActive(true) on the hidden marker, so done->activeSelf() tells whether
    // the event has fired.
    tracker->OnProgressCompleteEvent.add({done, cls, method, true});
  }
  void begin(float total, int counter) {
    tracker->total = total;
    engine.store().setInt(keys::TriggerCounter, counter);
    hud->SetActive(true);
  }
  std::string shown() const { return tracker->percentageTxt->text; }
  SceneObject *hud = nullptr, *done = nullptr;
  ProgressTracker* tracker = nullptr;
};

TEST(TrackerNumber, GeneralFormatWithUpToSevenDigits) {
  struct Case { float obtain, total; const char* shown; };
  // The ratio is a float widened to double: 1/3 becomes about 33.333334 after scaling, and seven
  // significant digits leave 33.33333. Five of four gives 125, so the format itself does not
  // clamp.
  for (Case c : {Case{1, 2, "50"}, Case{1, 3, "33.33333"}, Case{2, 3, "66.66667"}, Case{3, 4, "75"},
                 Case{4, 4, "100"}, Case{0, 4, "0"}, Case{5, 4, "125"}, Case{1, 8, "12.5"}})
    EXPECT_EQ(ProgressTracker::format(double(c.obtain / c.total) * 100), c.shown) << c.obtain << "/" << c.total;
}

TEST_F(Tracker, ACountAlreadyAtTheTotalShowsAndCompletesInTheFirstFrame) {
  begin(4, 4);
  EXPECT_EQ(shown(), "");  // enabled, not started: nothing yet
  EXPECT_FALSE(done->activeSelf());
  engine.frame(kFrame);  // the start shows it, the first frame update completes it
  EXPECT_EQ(shown(), "100");
  EXPECT_TRUE(done->activeSelf());
}

TEST_F(Tracker, TheNumberAndBarFollowTheStoredCounterEveryFrame) {
  begin(3, 1);
  run(0.1);
  EXPECT_EQ(shown(), "33.33333");
  EXPECT_NEAR(tracker->filler->fillAmount(), 1.0f / 3, 1e-6f);
  engine.store().setInt(keys::TriggerCounter, 2);
  engine.frame(kFrame);
  EXPECT_EQ(shown(), "66.66667");
  engine.store().setInt(keys::TriggerCounter, 6);
  engine.frame(kFrame);
  EXPECT_EQ(shown(), "200");
  EXPECT_FLOAT_EQ(tracker->filler->fillAmount(), 1);  // the bar clamps
}

TEST_F(Tracker, ATotalOfZeroOrBelowIsReportedOnceShowsZeroAndNeverCompletes) {
  // Both passes use the same tracker. With a counter of 3, plain division would give infinity for
  // 0 and -150 percent for -2, yet both must show 0.
  for (float total : {0.0f, -2.0f}) {
    log::clear();
    hud->SetActive(false);
    begin(total, 3);
    run(0.2);
    EXPECT_EQ(shown(), "0") << total;
    EXPECT_FLOAT_EQ(tracker->filler->fillAmount(), 0) << total;
    EXPECT_FALSE(done->activeSelf()) << total;
    EXPECT_EQ(logLinesWith("ProgressTracker.total"), total == 0 ? 1 : 0) << total;  // once per tracker
  }
}

}  // namespace
}  // namespace tw::test
