#include "flow/LevelManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "progress/ProgressKeys.h"

namespace tw {

TW_BIND(LevelManager) {
  b.field("levelNum", &LevelManager::levelNum);
  b.field("testMode", &LevelManager::testMode);
  b.field("levels", &LevelManager::levels);
  b.method("OpenLevel", &LevelManager::OpenLevel);
}

void LevelManager::onCreated() {
  if (instance) {
    // A second manager in the scene never opens a level: switched off now, removed at the frame's end.
    SetEnabled(false);
    Engine::get().destroy(this);
  }
  instance.take(this);  // even a second one, which empties the slot as it goes
}

void LevelManager::onStart() {
  if (!testMode) levelNum = Engine::get().store().getInt(keys::LevelUnlocked);
  OpenLevel();
}

void LevelManager::onDestroyed() {
  instance.release(this);
}

// Only switches a variant on, so the others have to be inactive beforehand. With six entries,
// index 7 is logged and entry 0 opens, while levelNum stays 7.
void LevelManager::OpenLevel() {
  // Gives null for a negative index, one past the end and an empty entry alike, so one check
  // covers all three.
  auto variant = [&](int i) -> SceneObject* {
    return i >= 0 && size_t(i) < levels.size() ? levels[size_t(i)].get() : nullptr;
  };
  SceneObject* level = variant(levelNum);
  if (!level) {
    std::string where = object().path() + " LevelManager.levels";
    if (!variant(0)) {
      log::error(where + " has no level variant at index " + std::to_string(levelNum) +
                 " and no entry 0; no level is opened");
      return;
    }
    log::error(where + " has no level variant at index " + std::to_string(levelNum) + " (" +
               std::to_string(levels.size()) + " entries); entry 0 is opened instead");
    level = variant(0);
  }
  level->SetActive(true);
}

}  // namespace tw
