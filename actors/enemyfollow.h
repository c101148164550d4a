// enemyfollow: a creature that chases the player's vehicle. Two seconds after start it takes the vehicle the
// player drives at that moment, and from then on, while `isActive` is clear and the vehicle is within 50
// units, it runs at it ("RexAnim" and "dimeint" 1) and, closer than 10 units, stands at it (both 2).
#pragma once
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/nav/NavMeshAgent.h"

namespace tw {

class enemyfollow : public Behaviour {
  TW_CLASS(enemyfollow, Behaviour)
 public:
  Ref<Animator> myAnim;      // = none; replaced at start by the Animator on this object ("RexAnim")
  Ref<Animator> AnimDime;    // = none; replaced at start by the Animator on this object ("dimeint")
  bool isActive = true;      // = true; while set the creature does nothing: the chase runs only while clear
  bool startBool = false;    // = false; set once the pursued vehicle has been taken

  // Takes the player's active vehicle as the one to chase; run once, 2 s after start.
  void FindPlayer();

  void onStart() override;
  void onFrame() override;

  static constexpr double kFindDelay = 2;
  static constexpr float kChaseRange = 50;   // wu; farther off the creature leaves it alone
  static constexpr float kCloseRange = 10;   // wu; nearer it stops renewing its destination

 private:
  ObjectRef player;          // the pursued vehicle's object
  Ref<NavMeshAgent> nma;
  Ref<NavMeshAgent> nma2;
};

}  // namespace tw
