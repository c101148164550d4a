#include "actors/FollowTargetAI.h"

#include <gtest/gtest.h>

#include "../flow/LogMatch.h"
#include "platform/core/Engine.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// A creature with an agent and an animator, off any nav-mesh (so it stands where the test puts it), and a
// tagged player on the x axis.
class Follower : public ::testing::Test {
 protected:
  Follower() {
    log::clear();
    creature = engine.createObject("Raptor");
    agent = creature->addComponent<NavMeshAgent>();
    anim = creature->addComponent<Animator>();
    anim->speed = 0.75f;
    ai = creature->addComponent<FollowTargetAI>();
    ai->stoppingDistance = 5;
    player = engine.createObject("Player");
    player->setTag("Player");
    player->setPosition({30, 0, 0});
  }
  void run(double seconds) {
    // The added half rounds to the nearest whole frame before the cut to int: 1.1 s gives 66
    // frames, and kFrame gives exactly one.
    for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) engine.frame(kFrame);
  }

  Engine engine;
  SceneObject* creature = nullptr;
  NavMeshAgent* agent = nullptr;
  Animator* anim = nullptr;
  FollowTargetAI* ai = nullptr;
  SceneObject* player = nullptr;
};

TEST_F(Follower, WaitsASecondThenFollowsThePlayerWithoutBrakingAndSaysItsAnimSpeed) {
  run(0.5);
  EXPECT_FLOAT_EQ(agent->stoppingDistance, 5);
  EXPECT_EQ(anim->GetInteger("ABC"), 1);  // distance still 100
  EXPECT_EQ(ai->player.get(), nullptr);
  EXPECT_TRUE(agent->autoBraking);
  // Brings the total to 1.1 s, just past the wait.
  run(0.6);
  EXPECT_EQ(ai->player.get(), player);
  EXPECT_FALSE(agent->autoBraking);
  EXPECT_EQ(logLinesExactly("Anim Speed after: 0.75"), 1);
  EXPECT_NEAR(distance(agent->destination(), player->position()), 0, 1e-5);
  // The player moves after it was found, so one more frame shows that the destination is renewed
  // and not set once.
  player->setPosition({-40, 0, 3});
  run(kFrame);
  EXPECT_NEAR(distance(agent->destination(), player->position()), 0, 1e-5);
}

TEST_F(Follower, ABCIsZeroOnlyInsideTheStoppingDistance) {
  run(1.1);
  // The limit itself counts as outside: with a stopping distance of 5, a player at 5.0 gives 1 and
  // one at 4.99 gives 0.
  for (auto [at, abc] : {std::pair{4.99f, 0}, {5.0f, 1}, {0.0f, 0}, {60.0f, 1}}) {
    SCOPED_TRACE(at);
    player->setPosition({at, 0, 0});
    run(kFrame);
    EXPECT_EQ(anim->GetInteger("ABC"), abc);
  }
}

TEST_F(Follower, WithoutAPlayerItKeepsSettingABCFromTheLastDistance) {
  player->setTag("Untagged");
  ai->player = player;  // a designer's choice does not outlast the search for the tag
  run(1.1);
  EXPECT_EQ(ai->player.get(), nullptr);
  anim->SetInteger("ABC", 7);
  run(kFrame);
  EXPECT_EQ(anim->GetInteger("ABC"), 1);

  player->setTag("Player");
  ai->FindPlayer();
  player->setPosition({1, 0, 0});
  run(kFrame);
  EXPECT_EQ(anim->GetInteger("ABC"), 0);
  engine.destroyImmediate(player);  // gone: the destination stays, ABC follows the last distance
  Vec3 last = agent->destination();
  run(0.2);
  EXPECT_EQ(anim->GetInteger("ABC"), 0);
  EXPECT_NEAR(distance(agent->destination(), last), 0, 1e-6);
}

TEST_F(Follower, ACreatureWithoutAgentOrAnimatorSaysSoOnceAndDoesNothing) {
  SceneObject* bare = engine.createObject("Statue");
  bare->addComponent<FollowTargetAI>();
  run(1.5);
  EXPECT_EQ(logLinesWith("Statue FollowTargetAI.agent", "refers to nothing"), 1);
  EXPECT_EQ(logLinesWith("Statue FollowTargetAI.myAnim", "refers to nothing"), 1);
}

}  // namespace
}  // namespace tw::test
