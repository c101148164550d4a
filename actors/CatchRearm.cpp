#include "actors/CatchRearm.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "platform/core/Engine.h"

namespace tw {

TW_BIND(CatchRearm) {
  b.field("catchZone", &CatchRearm::catchZone);
  b.field("headStart", &CatchRearm::headStart);
}

void CatchRearm::onFrame() {
  SceneObject* zone = catchZone.get();
  // A won level can no longer be lost: its hunters catch nobody (and say "Caught!" to nobody).
  if (const GameManager* run = GameManager::Instance(); zone && run && run->levelWon()) {
    if (zone->activeSelf()) zone->SetActive(false);
    return;
  }
  if (!zone || zone->activeSelf()) {
    offFor_ = 0;
    return;
  }
  if (!GameManager::levelInPlay()) return;
  offFor_ += float(Engine::get().clock().deltaTime());
  if (offFor_ >= std::clamp(headStart, 0.0f, 60.0f)) zone->SetActive(true);
}

}  // namespace tw
