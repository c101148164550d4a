// A frame counter kept in the settings store, for checking that a killed game loses nothing it had saved:
// every frame it adds one, writes the count and a text naming the same frame through the store, and prints
// "stored N". The engine commits at the frame's end, so a printed N means N - 1 is in the file.
#pragma once
#include <string>

#include "platform/core/Component.h"

namespace tw {

class StoreFrameCounter : public Behaviour {
  TW_CLASS(StoreFrameCounter, Behaviour)
 public:
  std::string key = "FrameCount";  // = "FrameCount"; the count's key; its text goes under key + ".Text"

  void onFrame() override;
};

}  // namespace tw
