// FollowTargetAI: a creature that follows the on-foot player (the object tagged "Player") wherever it goes.
// Every frame it gives its nav-mesh agent the player's position and sets the animator integer "ABC": 0 within
// the stopping distance (standing by the player), 1 farther off (walking).
#pragma once
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/nav/NavMeshAgent.h"

namespace tw {

class FollowTargetAI : public Behaviour {
  TW_CLASS(FollowTargetAI, Behaviour)
 public:
  ObjectRef player;              // = none; replaced 1 s after start by the object tagged "Player", or by none
  Ref<Animator> myAnim;          // = none; replaced at start by the Animator on this object
  float stoppingDistance = 0;    // = 0; the agent's stopping distance, and where "ABC" turns 0 [Units: wu]

  // Takes the object tagged "Player" as the one to follow, or nothing when none is tagged; run once, 1 s
  // after start.
  void FindPlayer();

  void onStart() override;
  void onFrame() override;

  static constexpr double kFindDelay = 1;

 private:
  Ref<NavMeshAgent> agent;   // the agent on this object
  float distance = 100;      // last measured distance to the player
};

}  // namespace tw
