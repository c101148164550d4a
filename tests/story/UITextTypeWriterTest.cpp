/*
 * Checks a typewriter that takes the label's text when enabled, clears it, waits 2 s and then
 * appends the text piece by piece. typed() sets the text before activating the label, since that
 * is the moment it is taken. Times are counted in 1/64 s frames: the first character comes at
 * frame 128 and later ones every 8 frames.
 */
#include "story/UITextTypeWriter.h"

#include "../flow/LogMatch.h"
#include "StoryFixture.h"
#include "platform/core/SceneObject.h"

namespace tw::test {
namespace {

class TypeWriter : public StoryFixture {
 protected:
  // A label holding `text`, with a typewriter created on it now.
  Text* typed(const std::string& text) {
    SceneObject* o = engine.createObject("Label");
    o->SetActive(false);
    Text* label = o->addComponent<Text>();
    label->text = text;
    o->addComponent<UITextTypeWriter>();
    o->SetActive(true);
    return label;
  }
};

TEST_F(TypeWriter, TypesAfterTwoSecondsThenEightCharactersASecond) {
  Text* label = typed("ab");
  EXPECT_EQ(label->text, "");
  // 127 frames, one short of the first character; the next call adds 2.
  run(1.98);
  EXPECT_EQ(label->text, "");
  run(0.03);  // 2.01 s
  EXPECT_EQ(label->text, "a");
  run(0.1);   // 2.11 s
  EXPECT_EQ(label->text, "a");
  run(0.03);  // 2.14 s
  EXPECT_EQ(label->text, "ab");
  run(5);
  EXPECT_EQ(label->text, "ab");
}

TEST_F(TypeWriter, TheGameClockHoldsTheTypingBack) {
  Text* label = typed("ab");
  engine.clock().setTimeScale(0);
  run(5);
  EXPECT_EQ(label->text, "");
  engine.clock().setTimeScale(1);
  run(2.2);
  EXPECT_EQ(label->text, "ab");
}

TEST_F(TypeWriter, TextWrittenMeanwhileStaysInFront) {
  Text* label = typed("ab");
  // Typing appends to whatever the label holds, so this prefix survives.
  label->text = "Mara: ";
  run(2.2);
  EXPECT_EQ(label->text, "Mara: ab");
}

TEST_F(TypeWriter, ACharacterBeyondTheBasicPlaneTakesTwoSteps) {
  Text* label = typed("\xF0\x9F\xA6\x96z");  // a dinosaur, then z: three 16-bit units
  run(2.01);
  // The first step has only half of a surrogate pair, which cannot be shown as a character, so the
  // label stays empty until the second half arrives at frame 136.
  EXPECT_EQ(label->text, "");
  run(0.125);
  EXPECT_EQ(label->text, "\xF0\x9F\xA6\x96");
  run(0.125);
  EXPECT_EQ(label->text, "\xF0\x9F\xA6\x96z");
}

TEST_F(TypeWriter, AnEmptyLabelStaysEmptyAndDeactivatingStopsForGood) {
  EXPECT_EQ(typed("")->text, "");
  Text* label = typed("abcdef");
  // Ends at frame 141, after the steps at 128 and 136 but before the third at 144.
  run(2.2);
  label->object().SetActive(false);
  label->object().SetActive(true);
  run(3);
  EXPECT_EQ(label->text, "ab");
}

TEST_F(TypeWriter, NoLabelIsReportedOnceWithoutHarm) {
  log::clear();
  engine.createObject("Bare")->addComponent<UITextTypeWriter>();
  run(3);
  EXPECT_EQ(logLinesWith("UITextTypeWriter.txt"), 1);
}

}  // namespace
}  // namespace tw::test
