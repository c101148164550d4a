#include "actors/enemyfollow.h"

#include "platform/core/Engine.h"
#include "platform/motion/Vehicle.h"
#include "platform/motion/VehicleService.h"

namespace tw {

using motion::Vehicle;
using motion::VehicleService;

TW_BIND(enemyfollow) {
  b.field("myAnim", &enemyfollow::myAnim);
  b.field("AnimDime", &enemyfollow::AnimDime);
  b.field("isActive", &enemyfollow::isActive);
  b.field("startBool", &enemyfollow::startBool);
  b.state("player", &enemyfollow::player);
  b.state("nma", &enemyfollow::nma);
  b.state("nma2", &enemyfollow::nma2);
  b.method("FindPlayer", &enemyfollow::FindPlayer);
}

void enemyfollow::onStart() {
  myAnim = AnimDime = object().getComponent<Animator>();
  nma = nma2 = object().getComponent<NavMeshAgent>();
  need(myAnim, "myAnim");
  need(nma, "nma");
  Engine::get().callLater(*this, "FindPlayer", kFindDelay);
}

void enemyfollow::FindPlayer() {
  if (startBool) return;  // the vehicle is taken once
  if (Vehicle* vehicle = VehicleService::get().activeVehicle()) {
    player = &vehicle->object();
    startBool = true;
  }
}

void enemyfollow::onFrame() {
  if (!startBool) return;
  SceneObject* target = player.get();
  NavMeshAgent* agent = nma.get();
  Animator* rex = myAnim.get();
  Animator* dime = AnimDime.get();
  // The references are looked up again each frame, so a vehicle or component that is gone stops
  // the chase here.
  if (!target || !agent || !rex || !dime) return;
  float d = distance(target->position(), object().position());
  // Both limits count as chasing: at exactly 50 or 10 units the state is 1, at 9.9 it is 2. Beyond
  // 50 the last state and destination stay as they were.
  if (d > kChaseRange || isActive) return;
  int state = 2;  // close: the agent finishes its last path
  if (d >= kCloseRange) {
    agent->SetDestination(target->position());
    state = 1;
  }
  rex->SetInteger("RexAnim", state);
  dime->SetInteger("dimeint", state);
}

}  // namespace tw
