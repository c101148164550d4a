// Text: a label drawn with the game's font.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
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

}  // namespace tw
