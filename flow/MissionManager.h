// Mission start: spawns the chosen rider from the rider bank at the mission's spawn point with the variant's time
// budget, keeps the rider's countdown running while it drives (the budget is the level's, not the walk's), runs
// the level's own rule when that countdown runs out (onTimeUp, once, unless the level is won by then), and
// switches the first level between its crash intro and play.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class PlayerControls;

class MissionManager : public Behaviour {
  TW_CLASS(MissionManager, Behaviour)
 public:
  ObjectRef spawnLocation;   // where the rider goes: its world position and its local angles
  ObjectRef crashAnimation;  // the first level's crash animation
  ObjectRef player;          // the spawned rider (set at spawn)
  ObjectRef crashedHeli;     // the first level's crashed helicopter
  ObjectRef firstAidBox;     // the first level's first-aid box
  float timeBudget = 0;      // = 0; seconds the spawned rider has for this variant; 0 keeps the rider's own
  EventList onTimeUp;        // = empty; what the rider's countdown running out does here (the variants lose the
                             //   level: GameManager.OnLevelFail); invoked once, and never once the level is won

  // The crash intro: the animation on, the rider, helicopter and box off.
  void OnLevel_1_CrahAnim();
  // Play: the animation off, the rider, helicopter and box on.
  void OnLevel_1_GamePlay();

  void onStart() override;
  void onFrame() override;

  // The rider's countdown ran out in play here and onTimeUp (not empty) has run: the level was lost on time.
  bool timeUp() const { return timeUp_; }

 private:
  void spawnRider();
  void countWhileDriving(SceneObject& rider, PlayerControls& vitals);

  int selectedVehIndex = 0;  // index into the rider bank, read from "SelectedPlayerCarIndex" at start
  bool timeUp_ = false;      // onTimeUp has run
};

// Places a spawned copy: the spawn point's world position, and its local angles (not its world rotation).
void placeAtSpawn(SceneObject& copy, const SceneObject& spawn);

}  // namespace tw
