// DangerWarning: the warning before a creature gets someone. While the level is in play and running it shows its edge picture
// (a red frame round the screen), pulsing, whenever a hunting creature of the running variant is within
// warnDistance of what it hunts: a FollowTargetAI of its player, a chasing enemyfollow of the level's vehicle.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/Image.h"

namespace tw {

class DangerWarning : public Behaviour {
  TW_CLASS(DangerWarning, Behaviour)
 public:
  Ref<Image> edge;           // default none; the picture shown while danger is near
  float warnDistance = 8;    // = 8  units between a hunter and its quarry within which the edge shows
  float pulseRate = 3;       // = 3  pulses a second of real time; 0 holds the edge steady

  // The nearest a hunting creature stands to its quarry now, units; a large number when none hunts.
  static float nearestThreat();
  void onFrame() override;
};

}  // namespace tw
