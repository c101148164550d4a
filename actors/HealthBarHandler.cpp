/*
 * Registers the two references and the filler value, with no per-frame work.
 */
#include "actors/HealthBarHandler.h"

namespace tw {

TW_BIND(HealthBarHandler) {
  b.field("healthBar", &HealthBarHandler::healthBar);
  b.field("player", &HealthBarHandler::player);
  b.state("filler", &HealthBarHandler::filler);
}

}  // namespace tw
