// Crosspromotion: a menu button that opens the store page of another of the maker's games.
#pragma once
#include <string>

#include "platform/core/Component.h"

namespace tw {

class Crosspromotion : public Behaviour {
  TW_CLASS(Crosspromotion, Behaviour)
 public:
  std::string promoLink;  // = ""  the other game's link, opened as set

  void OnCrossPromolink();
};

}  // namespace tw
