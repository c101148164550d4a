#include "story/UITextTypeWriter.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace tw {

TW_BIND(UITextTypeWriter) {
  b.state("txt", &UITextTypeWriter::txt);
  b.state("story", &UITextTypeWriter::story);
}

namespace {
// The UTF-8 sequences of `text`, one per 16-bit unit: a character beyond the basic plane takes two units, the
// first of which adds nothing (half a surrogate pair has no UTF-8 form), the second the whole character.
// A malformed byte counts as one unit of its own.
std::vector<std::string> utf16Steps(const std::string& text) {
  std::vector<std::string> steps;
  for (size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool whole = length > 0 && i + length <= text.size();
    for (size_t k = 1; whole && k < length; ++k) whole = (static_cast<unsigned char>(text[i + k]) >> 6) == 0x2;
    if (!whole) length = 1;
    if (whole && length == 4) steps.emplace_back();
    steps.push_back(text.substr(i, length));
    i += length;
  }
  return steps;
}
}  // namespace

void UITextTypeWriter::onCreated() {
  txt = object().getComponent<Text>();
  Text* label = need(txt, "txt");
  if (!label) return;
  story = label->text;
  label->text.clear();
  startSequence(PlayText());
}

TimedSequence UITextTypeWriter::PlayText() {
  co_await WaitSeconds{kLeadIn};
  for (const std::string& unit : utf16Steps(story)) {
    if (Text* label = txt.get()) label->text += unit;
    co_await WaitSeconds{kPerCharacter};
  }
}

}  // namespace tw
