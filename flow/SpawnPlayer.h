// Places a copy of a template at a spawn point when the scene starts (extra riders, props).
#pragma once
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class SpawnPlayer : public Behaviour {
  TW_CLASS(SpawnPlayer, Behaviour)
 public:
  ObjectTemplate player;    // what to copy
  ObjectRef spawnLocation;  // where: its world position and its local angles

  // Makes a copy of `player` at `spawnLocation`, keeps it in playerObject and logs "Done".
  void SpawnPlayerpoint();
  // Destroys the copy (at the end of the frame).
  void DestroyPlayer();

  void onStart() override;

 private:
  ObjectRef playerObject;  // the copy made last
};

}  // namespace tw
