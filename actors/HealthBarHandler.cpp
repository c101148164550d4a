#include "actors/HealthBarHandler.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace tw {

TW_BIND(HealthBarHandler) {
  b.field("healthBar", &HealthBarHandler::healthBar);
  b.field("player", &HealthBarHandler::player);
  b.state("filler", &HealthBarHandler::filler);
}

float HealthBarHandler::share(float health, float capacity) {
  if (!(capacity > 0)) return 0;
  const float s = health / capacity;
  return s > 0 ? std::min(s, 1.0f) : 0;  // a health that is not a number reads as empty
}

void HealthBarHandler::onFrame() {
  if (!player.get()) player = Engine::get().findComponent<PlayerControls>(true);
  const PlayerControls* vitals = player.get();
  Image* bar = need(healthBar, "healthBar");
  if (!vitals || !bar) return;
  filler = share(vitals->currentHealth, vitals->totalHealthcapacity);
  bar->setFillAmount(filler);
}

}  // namespace tw
