/*
 * Reports a finished level to the current run when an object with the right tag enters; other
 * objects leave the goal active.
 */
#include "flow/leveltrigger.h"

#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace tw {

TW_BIND(leveltrigger) { b.field("playerTag", &leveltrigger::playerTag); }

void leveltrigger::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag(playerTag)) return;
  if (GameManager* run = GameManager::Instance()) run->OnLevelComplete();
  else log::error(object().path() + " leveltrigger: no level run (GameManager) in this scene; the level is not completed");
  // Reached without a run too, so the goal still switches off after logging the error.
  object().SetActive(false);  // once per goal
}

}  // namespace tw
