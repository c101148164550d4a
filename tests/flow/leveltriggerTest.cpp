/*
 * Moves tagged bodies in and out of a goal and checks whether the level is completed. The
 * fixture's constructor adds the trigger to the goal, the tests drive it with enterGoal and
 * leaveGoal, and completions() counts the outcome. A completed goal switches itself off, which is
 * what keeps a second entry from counting.
 */
#include "flow/leveltrigger.h"

#include "GoalFixture.h"
#include "LogMatch.h"

namespace tw::test {
namespace {

class PlayerGoal : public GoalFixture {
 protected:
  PlayerGoal() { trigger = goal->addComponent<leveltrigger>(); }
  leveltrigger* trigger = nullptr;
};

TEST_F(PlayerGoal, ThePlayerWalkingInCompletesTheLevelOnceAndTheGoalIsGone) {
  run(0.1);
  EXPECT_EQ(completions(), 0);
  enterGoal(player);
  EXPECT_EQ(completions(), 1);
  EXPECT_TRUE(complete->activeSelf());
  EXPECT_EQ(engine.store().getInt(keys::LevelUnlocked), 1);
  EXPECT_FALSE(goal->activeSelf());
  ResumeWorld();  // as the complete screen does
  leaveGoal(player);
  enterGoal(player);
  EXPECT_EQ(completions(), 1);
}

TEST_F(PlayerGoal, AnotherTagChangesNothing) {
  SceneObject* crate = body("Crate", "Untagged");
  enterGoal(crate);
  EXPECT_EQ(completions(), 0);
  EXPECT_TRUE(goal->activeSelf());
  EXPECT_FALSE(complete->activeSelf());
  // A completed level would have stopped the world, so a time scale of 1 shows that no part of the
  // completion ran.
  EXPECT_FLOAT_EQ(engine.clock().timeScale(), 1);
}

TEST_F(PlayerGoal, TheTagToMatchIsTheDesigners) {
  trigger->playerTag = "Vehicle";
  // The usual player no longer matches and leaves the goal active, so the car can still complete
  // it.
  enterGoal(player);
  EXPECT_EQ(completions(), 0);
  SceneObject* car = body("Car", "Vehicle");
  enterGoal(car);
  EXPECT_EQ(completions(), 1);
}

TEST_F(PlayerGoal, WithoutALevelRunItSaysSoAndStillSwitchesOff) {
  engine.destroyImmediate(&level->object());
  // Cleared after the level run is destroyed, so the count below covers the entry alone.
  log::clear();
  enterGoal(player);
  EXPECT_EQ(completions(), 0);
  EXPECT_FALSE(goal->activeSelf());
  EXPECT_EQ(logLinesWith("Goal leveltrigger", "no level run"), 1);
}

}  // namespace
}  // namespace tw::test
