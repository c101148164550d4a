/*
 * Turns a tagged object's entry into the goal trigger into a completed level. The trigger checks
 * the tag, disarms its own box and then goes through OnlevelComplete, which scene data can also
 * call directly. The level run does the paying and unlocking.
 */
#include "flow/LevelComplete.h"

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"

namespace tw {

TW_BIND(LevelComplete) {
  b.field("tag", &LevelComplete::tag);
  b.method("OnlevelComplete", &LevelComplete::OnlevelComplete);
  b.method("Volume", &LevelComplete::Volume);
}

void LevelComplete::OnlevelComplete() {
  if (GameManager* run = GameManager::Instance()) run->OnLevelComplete();
  else log::error(object().path() + " LevelComplete: no level run (GameManager) in this scene; the level is not completed");
}

// The run pays on each call, so the box has to be off before the level is completed. A goal
// without a box is logged and still completes the level.
void LevelComplete::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag(tag)) return;
  // Switched off first, so the level is completed once per goal.
  if (auto* box = object().getComponent<BoxCollider>()) box->SetEnabled(false);
  else log::error(object().path() + " LevelComplete: no BoxCollider on its object to switch off");
  OnlevelComplete();
  log::info("On Level Complete Trigger");
}

void LevelComplete::Volume() { Engine::get().listener().volume = 1; }

}  // namespace tw
