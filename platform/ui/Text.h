// Text: a label drawn with the game's font.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tw {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Behaviour {
  TW_CLASS(Text, Behaviour)
 public:
  std::string text;
  int fontSize = 28;                           // layout units
  Color color{0.1f, 0.1f, 0.1f, 1};
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

}  // namespace tw
