/*
 * Plays a scripted two-sided dialogue as a timed sequence over scene references. Enabling hides
 * both boxes and runs a list; the sequence itself starts only through StartDialogs or one of the
 * fixed-length methods. Each wait hands control back to the engine, so dialogs keeps its place in
 * the loop between frames.
 */
#include "story/StoryMode.h"

#include "platform/core/SceneObject.h"

namespace tw {

TW_BIND(StoryMode) {
  b.field("dialogNumber", &StoryMode::dialogNumber);
  b.field("dialog_A_Text_1", &StoryMode::dialog_A_Text_1);
  b.field("dialog_B_Text_1", &StoryMode::dialog_B_Text_1);
  b.field("dialog_A_Text_2", &StoryMode::dialog_A_Text_2);
  b.field("dialog_B_Text_2", &StoryMode::dialog_B_Text_2);
  b.field("dialog_A_Text_3", &StoryMode::dialog_A_Text_3);
  b.field("dialog_B_Text_3", &StoryMode::dialog_B_Text_3);
  b.field("dialog_A_Text_4", &StoryMode::dialog_A_Text_4);
  b.field("dialog_B_Text_4", &StoryMode::dialog_B_Text_4);
  b.field("dialog_A_Text_5", &StoryMode::dialog_A_Text_5);
  b.field("dialog_B_Text_5", &StoryMode::dialog_B_Text_5);
  b.field("delayTime", &StoryMode::delayTime);
  b.field("dialogBoxA", &StoryMode::dialogBoxA);
  b.field("dialogBoxB", &StoryMode::dialogBoxB);
  b.field("dialogTxtA", &StoryMode::dialogTxtA);
  b.field("dialogTxtB", &StoryMode::dialogTxtB);
  b.field("nextBtn", &StoryMode::nextBtn);
  b.field("onStartEvnt", &StoryMode::onStartEvnt);
  b.method("StartDialogs", &StoryMode::StartDialogs);
}

void StoryMode::onEnabled() {
  show(dialogBoxB, "dialogBoxB", false);
  show(dialogBoxA, "dialogBoxA", false);
  // Runs after the boxes are hidden, so a list that calls StartDialogs does not have its first box
  // hidden again.
  onStartEvnt.invoke();
}

void StoryMode::StartDialogs() {
  // Keeps the exchange number within the five rows that line() indexes; 0 or 6 starts nothing, and
  // the next button is left as it is.
  if (dialogNumber < 1 || dialogNumber > kMaxExchanges) return;
  startSequence(dialogs(dialogNumber));
}

TimedSequence StoryMode::dialogs(int exchanges) {
  // With two exchanges and a delay of 3 s, A speaks at 0 s, B at 3 s, A at 6 s and B at 9 s; the
  // boxes close at 12 s.
  for (int i = 1; i <= exchanges; ++i) {
    show(dialogBoxB, "dialogBoxB", false);
    show(dialogBoxA, "dialogBoxA", true);
    write(dialogTxtA, "dialogTxtA", line(true, i));
    co_await WaitRealSeconds{delayTime};
    show(dialogBoxB, "dialogBoxB", true);
    show(dialogBoxA, "dialogBoxA", false);
    write(dialogTxtB, "dialogTxtB", line(false, i));
    co_await WaitRealSeconds{delayTime};
  }
  show(dialogBoxB, "dialogBoxB", false);
  show(dialogBoxA, "dialogBoxA", false);
  show(nextBtn, "nextBtn", true);
}

const std::string& StoryMode::line(bool speakerA, int exchange) const {
  // Pointers to members, one row per exchange, A's line in column 0 and B's in column 1. Exchange
  // numbers start at 1, so line(false, 2) reads row 1, column 1: dialog_B_Text_2. The string is
  // read from the object when its turn comes, so a text changed before then is the one shown.
  static constexpr std::string StoryMode::*kLines[kMaxExchanges][2] = {
      {&StoryMode::dialog_A_Text_1, &StoryMode::dialog_B_Text_1},
      {&StoryMode::dialog_A_Text_2, &StoryMode::dialog_B_Text_2},
      {&StoryMode::dialog_A_Text_3, &StoryMode::dialog_B_Text_3},
      {&StoryMode::dialog_A_Text_4, &StoryMode::dialog_B_Text_4},
      {&StoryMode::dialog_A_Text_5, &StoryMode::dialog_B_Text_5},
  };
  return this->*kLines[exchange - 1][speakerA ? 0 : 1];
}

void StoryMode::show(const ObjectRef& box, const char* field, bool on) const {
  // A missing object skips this one switch; the sequence and its waits go on.
  if (SceneObject* o = need(box, field)) o->SetActive(on);
}

void StoryMode::write(const Ref<Text>& label, const char* field, const std::string& text) const {
  if (Text* t = need(label, field)) t->text = text;
}

}  // namespace tw
