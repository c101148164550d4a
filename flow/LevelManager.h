// Level set-up: activates the level variant that matches the player's progress when a level scene starts.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class LevelManager : public Behaviour {
  TW_CLASS(LevelManager, Behaviour)
 public:
  // The level manager of the current scene; empty once it is destroyed.
  static inline InstanceSlot<LevelManager> instance;

  int levelNum = 0;              // = 0, the variant to activate; replaced at start by "LevelUnlocked" unless testMode
  bool testMode = false;         // = false; when set the designer's levelNum is used unchanged
  std::vector<ObjectRef> levels; // the level variants, all inactive in the scene data; entries 0 to 5

  // Activates the entry of `levels` at `levelNum`; the first entry when that one is missing (logged).
  void OpenLevel();

  void onCreated() override;
  void onStart() override;
  void onDestroyed() override;
};

}  // namespace tw
