// Scrolls the level list's content so the highest unlocked level is in view, each time it is shown.
#pragma once
#include "platform/core/Component.h"

namespace tw {

class SetScroll : public Behaviour {
  TW_CLASS(SetScroll, Behaviour)
 public:
  void onEnabled() override;
};

}  // namespace tw
