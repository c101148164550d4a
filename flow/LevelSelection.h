// LevelSelection: the level list. At start it lets the world run again and shows the entry of the newest
// unlocked level; its buttons load the scene they name.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class LevelSelection : public Behaviour {
  TW_CLASS(LevelSelection, Behaviour)
 public:
  // Level entries by level index, inactive in the scene data; the stored range 0 to 5 needs six of them.
  std::vector<ObjectRef> levelNum;

  void SelectScene(std::string scn);
  void onStart() override;

 private:
  int unlocked = 0;  // the stored "LevelUnlocked", copied at start
};

}  // namespace tw
