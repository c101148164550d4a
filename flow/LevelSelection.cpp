#include "flow/LevelSelection.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SettingsStore.h"
#include "progress/ProgressKeys.h"

namespace tw {

TW_BIND(LevelSelection) {
  b.field("levelNum", &LevelSelection::levelNum);
  b.state("unlocked", &LevelSelection::unlocked);
  b.method("SelectScene", &LevelSelection::SelectScene);
}

void LevelSelection::onStart() {
  ResumeWorld();
  unlocked = Engine::get().store().getInt(keys::LevelUnlocked);
  // Only the newest level's entry is switched on; nothing is switched off.
  if (unlocked < 0 || size_t(unlocked) >= levelNum.size()) {
    // An empty list is handled apart because size() - 1 is unsigned and would wrap to a huge
    // number.
    std::string entries = levelNum.empty() ? "no entries" : "entries 0 to " + std::to_string(levelNum.size() - 1);
    log::error("LevelSelection at " + object().path() + ": the stored \"" + std::string(keys::LevelUnlocked) + "\" is " +
               std::to_string(unlocked) + ", but levelNum has " + entries + "; no level entry is shown");
    return;
  }
  if (SceneObject* entry = levelNum[size_t(unlocked)].get()) entry->SetActive(true);
  else reportMissing(("levelNum/" + std::to_string(unlocked)).c_str());
}

void LevelSelection::SelectScene(std::string scn) { Engine::get().scenes().load(scn); }

}  // namespace tw
