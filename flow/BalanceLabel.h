// BalanceLabel: a label that shows the stored cash balance ("Currency") as a whole number after its prefix,
// written again every frame so that it follows any payment at once.
#pragma once
#include <string>

#include "platform/core/Component.h"

namespace tw {

class BalanceLabel : public Behaviour {
  TW_CLASS(BalanceLabel, Behaviour)
 public:
  std::string prefix;  // = ""; written before the balance

  void onFrame() override;
};

}  // namespace tw
