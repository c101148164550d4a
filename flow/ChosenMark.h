// ChosenMark: a frame on a choice button that shows which choice holds, for buttons whose own look does not say
// so clearly: on a graphics-quality button (its parent carries GraphicsLevel, which draws the current one grey,
// a look that reads as switched off) while the platform's quality is the button's, and on a mode button while
// the stored "SelectedModeIndex" is `modeIndex`. It switches its own Image on and off.
#pragma once
#include "platform/core/Component.h"

namespace tw {

class ChosenMark : public Behaviour {
  TW_CLASS(ChosenMark, Behaviour)
 public:
  int modeIndex = 0;  // = 0; on a mode button (a parent without GraphicsLevel): the mode it stands for

  void onFrame() override;

  // The choice the mark stands for holds now.
  bool chosen() const;
};

}  // namespace tw
