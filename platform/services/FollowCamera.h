// FollowCamera: a third-person camera that trails the player: the active vehicle while one is driven, else the
// object tagged "Player" (or an explicit target). It moves after all frame updates, so it sees this frame's
// placement of what it follows.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class FollowCamera : public Behaviour {
  TW_CLASS(FollowCamera, Behaviour)
 public:
  ObjectRef target;          // what to follow; empty = the active vehicle, else the "Player"
  float distance = 7;        // units behind the target, along its flattened forward
  float height = 3.5f;       // units above the target
  float lookHeight = 1.2f;   // the point looked at, above the target's origin
  float followRate = 6;      // 1/s: how fast it closes the gap (0 snaps)
  // While it follows the active vehicle: units behind and above it, so a long vehicle stays in view; 0 (the
  // default) uses distance and height.
  float vehicleDistance = 0;
  float vehicleHeight = 0;

  void onStart() override;
  void onAfterFrame() override;
  SceneObject* currentTarget() const;

 private:
  void moveTowards(SceneObject& t, float blend);
  bool followsVehicle(const SceneObject& t) const;
};

}  // namespace tw
