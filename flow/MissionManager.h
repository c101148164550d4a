// Mission start: spawns the chosen rider from the rider bank at the mission's spawn point, and switches the
// first level between its crash intro and play.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class MissionManager : public Behaviour {
  TW_CLASS(MissionManager, Behaviour)
 public:
  ObjectRef spawnLocation;   // where the rider goes: its world position and its local angles
  ObjectRef crashAnimation;  // the first level's crash animation
  ObjectRef player;          // the spawned rider (set at spawn)
  ObjectRef crashedHeli;     // the first level's crashed helicopter
  ObjectRef firstAidBox;     // the first level's first-aid box

  // The crash intro: the animation on, the rider, helicopter and box off.
  void OnLevel_1_CrahAnim();
  // Play: the animation off, the rider, helicopter and box on.
  void OnLevel_1_GamePlay();

  void onStart() override;

 private:
  void spawnRider();

  int selectedVehIndex = 0;  // index into the rider bank, read from "SelectedPlayerCarIndex" at start
};

// Places a spawned copy: the spawn point's world position, and its local angles (not its world rotation).
void placeAtSpawn(SceneObject& copy, const SceneObject& spawn);

}  // namespace tw
