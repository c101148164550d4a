// Mission start: spawns the chosen rider from the rider bank at the mission's spawn point with the variant's time
// budget, keeps the rider's countdown running while it drives (the budget is the level's, not the walk's), and
// switches the first level between its crash intro and play.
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
  float timeBudget = 0;      // = 0; seconds the spawned rider has for this variant; 0 keeps the rider's own

  // The crash intro: the animation on, the rider, helicopter and box off.
  void OnLevel_1_CrahAnim();
  // Play: the animation off, the rider, helicopter and box on.
  void OnLevel_1_GamePlay();

  void onStart() override;
  void onFrame() override;

 private:
  void spawnRider();

  int selectedVehIndex = 0;  // index into the rider bank, read from "SelectedPlayerCarIndex" at start
};

// Places a spawned copy: the spawn point's world position, and its local angles (not its world rotation).
void placeAtSpawn(SceneObject& copy, const SceneObject& spawn);

}  // namespace tw
