#include "actors/CreatureHit.h"

#include <algorithm>
#include <cstdio>

#include "actors/PlayerControls.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace tw {

TW_BIND(CreatureHit) {
  b.field("timeCost", &CreatureHit::timeCost);
  b.field("cooldown", &CreatureHit::cooldown);
  b.method("Hit", &CreatureHit::Hit);
}

namespace {
constexpr float kRunOut = -1e-3f;  // below 0, so the countdown's next step expires it (exactly 0 never does)

}  // namespace

void CreatureHit::Hit() {
  auto* rider = Engine::get().findComponent<PlayerControls>(true);  // switched off while it sits in the bus
  double now = Engine::get().clock().time();
  if (!rider || !GameManager::levelInPlay() || rider->timeLeft <= 0 || now - lastHit_ < cooldown) return;
  lastHit_ = now;
  float cost = std::clamp(timeCost, 0.0f, 60.0f);
  rider->timeLeft = rider->timeLeft > cost ? rider->timeLeft - cost : kRunOut;
  char line[64];
  std::snprintf(line, sizeof line, "Hit by %s: -%g s", object().name().c_str(), double(cost));
  log::info(line);
}

}  // namespace tw
