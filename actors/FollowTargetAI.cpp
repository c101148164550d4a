#include "actors/FollowTargetAI.h"

#include <charconv>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace tw {

TW_BIND(FollowTargetAI) {
  b.field("player", &FollowTargetAI::player);
  b.field("myAnim", &FollowTargetAI::myAnim);
  b.field("stoppingDistance", &FollowTargetAI::stoppingDistance);
  b.state("agent", &FollowTargetAI::agent);
  b.state("distance", &FollowTargetAI::distance);
  b.method("FindPlayer", &FollowTargetAI::FindPlayer);
}

namespace {
// The shortest text that reads back as `v` ("1", "0.75").
std::string decimal(float v) {
  // 32 characters hold the shortest form of any float, so the error code is not looked at.
  // to_chars writes no terminator, hence the explicit end.
  char buf[32];
  auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  return std::string(buf, end);
}
}  // namespace

void FollowTargetAI::onStart() {
  agent = object().getComponent<NavMeshAgent>();
  myAnim = object().getComponent<Animator>();
  if (NavMeshAgent* a = need(agent, "agent")) a->stoppingDistance = stoppingDistance;
  need(myAnim, "myAnim");
  Engine::get().callLater(*this, "FindPlayer", kFindDelay);
}

void FollowTargetAI::FindPlayer() {
  player = Engine::get().findByTag("Player");  // empty when no object carries the tag
  if (NavMeshAgent* a = agent.get()) a->autoBraking = false;
  if (Animator* anim = myAnim.get()) log::info("Anim Speed after: " + decimal(anim->speed));
}

void FollowTargetAI::onFrame() {
  NavMeshAgent* a = agent.get();
  Animator* anim = myAnim.get();
  if (!a || !anim) return;  // reported at start
  if (SceneObject* target = player.get()) {
    a->SetDestination(target->position());
    distance = tw::distance(target->position(), object().position());
  }
  // Without a target the last distance stands, 100 at first. The test is strict, so a
  // stoppingDistance of 0 always gives 1.
  anim->SetInteger("ABC", distance < stoppingDistance ? 0 : 1);
}

}  // namespace tw
