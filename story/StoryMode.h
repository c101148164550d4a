// A two-speaker exchange shown line by line: speaker A's box, then B's, each for delayTime seconds of real
// time, for one to five exchanges; then both boxes go and the "next" button shows.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/TimedSequence.h"
#include "platform/ui/Text.h"

namespace tw {

class StoryMode : public Behaviour {
  TW_CLASS(StoryMode, Behaviour)
 public:
  static constexpr int kMaxExchanges = 5;

  int dialogNumber = 0;  // = 0; how many exchanges StartDialogs runs, 1 to 5 (anything else runs none)
  std::string dialog_A_Text_1, dialog_B_Text_1;  // = ""; the lines of exchange 1 (A speaks first)
  std::string dialog_A_Text_2, dialog_B_Text_2;  // = ""
  std::string dialog_A_Text_3, dialog_B_Text_3;  // = ""
  std::string dialog_A_Text_4, dialog_B_Text_4;  // = ""
  std::string dialog_A_Text_5, dialog_B_Text_5;  // = ""
  float delayTime = 3;   // = 3 real seconds each line stays; read as each wait begins
  ObjectRef dialogBoxA;  // speaker A's box
  ObjectRef dialogBoxB;  // speaker B's box
  Ref<Text> dialogTxtA;  // the label in A's box
  Ref<Text> dialogTxtB;  // the label in B's box
  ObjectRef nextBtn;     // shown when a sequence ends; never hidden here
  EventList onStartEvnt; // invoked on every enabling

  // Starts the sequence dialogNumber names and returns at once; a second call runs a second one alongside.
  void StartDialogs();
  TimedSequence OneDialogs() { return dialogs(1); }
  TimedSequence TwoDialog() { return dialogs(2); }
  TimedSequence ThreeDialog() { return dialogs(3); }
  TimedSequence FourDialog() { return dialogs(4); }
  TimedSequence FiveDialog() { return dialogs(5); }

  void onEnabled() override;

 private:
  TimedSequence dialogs(int exchanges);
  const std::string& line(bool speakerA, int exchange) const;
  void show(const ObjectRef& box, const char* field, bool on) const;
  void write(const Ref<Text>& label, const char* field, const std::string& text) const;
};

}  // namespace tw
