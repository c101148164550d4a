// A label that types its own text out: when created it empties itself, waits 2 s of game time, then adds one
// character every 0.125 s (characters counted in 16-bit units, as the text would be in UTF-16).
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/TimedSequence.h"
#include "platform/ui/Text.h"

namespace tw {

class UITextTypeWriter : public Behaviour {
  TW_CLASS(UITextTypeWriter, Behaviour)
 public:
  static constexpr double kLeadIn = 2;         // s of game time before the first character
  static constexpr double kPerCharacter = 0.125;  // s of game time per 16-bit unit

  void onCreated() override;

 private:
  TimedSequence PlayText();

  Ref<Text> txt;      // the label on this object
  std::string story;  // the label's text when this was created (UTF-8)
};

}  // namespace tw
