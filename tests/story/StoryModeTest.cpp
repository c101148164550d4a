/*
 * Plays dialogues between two boxes and checks which line shows at a given moment and when the
 * next button appears. The fixture fills ten lines with short names, and start() sets the number
 * of exchanges, enables the holder and begins the dialogue. Tests then advance fixed frames and
 * read the state back through showing(). With the default delay a line stays for 3 s, which is 192
 * frames of 1/64 s.
 */
#include "story/StoryMode.h"

#include "../flow/LogMatch.h"
#include "StoryFixture.h"
#include "platform/core/SceneObject.h"

namespace tw::test {
namespace {

class Dialogues : public StoryFixture {
 protected:
  Dialogues() {
    holder = engine.createObject("Story");
    holder->SetActive(false);  // each test enables it once its references are set
    story = holder->addComponent<StoryMode>();
    boxA = engine.createObject("BoxA", holder);
    boxB = engine.createObject("BoxB", holder);
    next = engine.createObject("Next", holder);
    next->SetActive(false);
    story->dialogBoxA = boxA;
    story->dialogBoxB = boxB;
    story->dialogTxtA = boxA->addComponent<Text>();
    story->dialogTxtB = boxB->addComponent<Text>();
    story->nextBtn = next;
    // Pointers in speaking order, A before B within an exchange, so that index i pairs a field
    // with its expected name: lines[3] is B's second line, "B2".
    std::string* lines[] = {&story->dialog_A_Text_1, &story->dialog_B_Text_1, &story->dialog_A_Text_2,
                            &story->dialog_B_Text_2, &story->dialog_A_Text_3, &story->dialog_B_Text_3,
                            &story->dialog_A_Text_4, &story->dialog_B_Text_4, &story->dialog_A_Text_5,
                            &story->dialog_B_Text_5};
    const char* names[] = {"A1", "B1", "A2", "B2", "A3", "B3", "A4", "B4", "A5", "B5"};
    for (int i = 0; i < 10; ++i) *lines[i] = names[i];
  }
  void start(int number) {
    story->dialogNumber = number;
    holder->SetActive(true);
    // Must follow the activation, because enabling the holder hides both boxes and would hide the
    // first line again.
    story->StartDialogs();
  }
  // "A1" while A's box shows its line, "B1" for B's, "-" when neither shows, "A+B" for both.
  std::string showing() const {
    // activeSelf reads a box's own flag, so a box left on still counts as showing while its parent
    // holder is inactive.
    bool a = boxA->activeSelf(), b = boxB->activeSelf();
    if (a && b) return "A+B";
    if (a) return story->dialogTxtA->text;
    if (b) return story->dialogTxtB->text;
    return "-";
  }
  SceneObject* holder = nullptr;
  StoryMode* story = nullptr;
  SceneObject *boxA = nullptr, *boxB = nullptr, *next = nullptr;
};

TEST_F(Dialogues, OneExchangeShowsAThenBThenTheNextButton) {
  start(1);
  EXPECT_EQ(showing(), "A1");
  // 2.9 s rounds to 186 frames, just short of the change at 192; the next 13 frames reach 199 and
  // pass it.
  run(2.9);
  EXPECT_EQ(showing(), "A1");
  run(0.2);
  EXPECT_EQ(showing(), "B1");
  EXPECT_FALSE(next->activeSelf());
  run(2.8);
  EXPECT_EQ(showing(), "B1");
  run(0.2);
  EXPECT_EQ(showing(), "-");
  EXPECT_TRUE(next->activeSelf());
}

TEST_F(Dialogues, FiveExchangesShowTheTenLinesInOrder) {
  story->delayTime = 1;
  start(5);
  std::vector<std::string> seen{showing()};
  for (int i = 0; i < 10; ++i) {
    // One second is exactly 64 frames, the same as the delay, so one line change falls in each
    // pass and the tenth leaves no box showing.
    run(1);
    seen.push_back(showing());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"A1", "B1", "A2", "B2", "A3", "B3", "A4", "B4", "A5", "B5", "-"}));
  EXPECT_TRUE(next->activeSelf());
}

TEST_F(Dialogues, NumbersOutsideOneToFiveDoNothing) {
  for (int number : {0, 6, -1}) {
    start(number);
    run(0.1);
    EXPECT_EQ(showing(), "-") << number;
    // Besides showing nothing, a rejected number must not leave a sequence waiting.
    EXPECT_EQ(engine.runningSequences(), 0u) << number;
  }
}

TEST_F(Dialogues, RealTimeCarriesTheDialogueWhileTheWorldIsFrozen) {
  // A time scale of 0 stops the game clock, so a wait measured on it would never end.
  engine.clock().setTimeScale(0);
  start(1);
  run(3.1);
  EXPECT_EQ(showing(), "B1");
}

TEST_F(Dialogues, EachWaitReadsTheDelayAsItBegins) {
  start(1);
  story->delayTime = 1;  // the first wait has begun at 3 s already
  run(2.9);
  EXPECT_EQ(showing(), "A1");
  run(0.2);
  EXPECT_EQ(showing(), "B1");
  // B's wait began at frame 192 with the new delay of 1 s and ends at 256; this run reaches frame
  // 263.
  run(1);
  EXPECT_TRUE(next->activeSelf());
}

TEST_F(Dialogues, EveryEnablingHidesBothBoxesAndRunsTheStartList) {
  story->dialogNumber = 1;
  story->onStartEvnt.add(entry(holder, "StoryMode.StartDialogs"));
  boxA->SetActive(true);
  boxB->SetActive(true);
  holder->SetActive(true);
  EXPECT_EQ(showing(), "A1");  // both hidden, then the first enabling started it
  run(0.1);
  story->object().SetActive(false);
  // Longer than the 3 s wait, so a sequence that survived the deactivation would have moved on to
  // B.
  run(5);
  EXPECT_EQ(showing(), "A1");  // stopped where it stood
  story->object().SetActive(true);
  EXPECT_EQ(showing(), "A1");  // hidden, then started again
  run(3.1);
  EXPECT_EQ(showing(), "B1");
}

TEST_F(Dialogues, MissingBoxesAreReportedOnceAndSkipped) {
  story->dialogBoxA = {};
  story->dialogTxtB = {};
  log::clear();
  start(2);
  // Two exchanges make four waits of 3 s, 12 s in total, so the button shows only if missing
  // references do not cut the sequence short.
  run(13);
  EXPECT_TRUE(next->activeSelf());
  EXPECT_EQ(logLinesWith("StoryMode.dialogBoxA"), 1);
}

}  // namespace
}  // namespace tw::test
