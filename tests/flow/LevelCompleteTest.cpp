/*
 * Checks the goal trigger by moving bodies into a box volume and letting the physics report the
 * contact. The trigger reacts to the player's tag, switches its volume off and completes the level
 * through the level run. Completions are counted from the cash paid.
 */
#include "flow/LevelComplete.h"

#include "GoalFixture.h"
#include "LogMatch.h"

namespace tw::test {
namespace {

class BoxGoal : public GoalFixture {
 protected:
  BoxGoal() {
    log::clear();
    trigger = goal->addComponent<LevelComplete>();
  }
  BoxCollider* volume() const { return goal->getComponent<BoxCollider>(); }
  LevelComplete* trigger = nullptr;
};

TEST_F(BoxGoal, ThePlayerEnteringSwitchesTheBoxOffAndCompletesTheLevelOnce) {
  enterGoal(player);
  EXPECT_EQ(completions(), 1);
  EXPECT_TRUE(complete->activeSelf());
  EXPECT_FALSE(volume()->enabled());
  EXPECT_TRUE(goal->activeSelf());  // only the volume goes off
  EXPECT_EQ(logLinesExactly("On Level Complete Trigger"), 1);
  // Completing the level sets the time scale to 0. Time has to run again for the second entry to
  // be a real attempt.
  ResumeWorld();
  leaveGoal(player);
  enterGoal(player);
  EXPECT_EQ(completions(), 1);
  EXPECT_EQ(logLinesExactly("On Level Complete Trigger"), 1);
}

TEST_F(BoxGoal, AnotherTagChangesNothing) {
  enterGoal(body("Crate", "Untagged"));
  EXPECT_EQ(completions(), 0);
  EXPECT_TRUE(volume()->enabled());
  EXPECT_EQ(logLinesExactly("On Level Complete Trigger"), 0);
}

TEST_F(BoxGoal, OnlevelCompleteCompletesThroughTheLevelRun) {
  trigger->OnlevelComplete();
  EXPECT_EQ(completions(), 1);
  EXPECT_FLOAT_EQ(engine.clock().timeScale(), 0);
}

TEST_F(BoxGoal, VolumeIsCallableByNameAndTurnsTheSoundUp) {
  // Freezing sets the volume to 0 and pauses the listener, so both effects can be told apart
  // afterwards.
  FreezeWorld();
  const MethodInfo* m = LevelComplete::staticClass().method("Volume");
  ASSERT_NE(m, nullptr);
  m->call(trigger, {});
  EXPECT_FLOAT_EQ(engine.listener().volume, 1);
  EXPECT_TRUE(engine.listener().paused);  // only the volume
}

}  // namespace
}  // namespace tw::test
