// Text: a label drawn with the game's font.
#pragma once
#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectRef.h"
#include "platform/render/Font.h"  // TextAnchor

namespace tw {

class Text : public Behaviour {
  TW_CLASS(Text, Behaviour)
 public:
  std::string text;
  int fontSize = 28;                           // layout units
  Color color{0.1f, 0.1f, 0.1f, 1};
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

// Shows `text` on the referenced label; a reference that names no label is passed over quietly.
inline void setText(const Ref<Text>& label, std::string text) {
  if (Text* t = label.get()) t->text = std::move(text);
}

}  // namespace tw
