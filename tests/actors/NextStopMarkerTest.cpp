// The next-stop arrow and the HUD's countdown: where the arrow points as stops are served, and the time shown.
#include "actors/NextStopMarker.h"

#include <gtest/gtest.h>

#include "actors/PickDropManager.h"
#include "actors/PlayerControls.h"
#include "actors/TimeLeftLabel.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace tw::test {
namespace {

// Members are initialised in the order they are declared, and later ones use earlier ones: the
// stops need variant as their parent, and the arrow needs the marker. Keep that order when adding
// objects.
struct Route {
  Engine engine;
  SceneObject* levels = engine.createObject("Levels");
  SceneObject* variant = engine.createObject("Level_0", levels);
  SceneObject* nearStop = engine.createObject("Near", variant);
  SceneObject* farStop = engine.createObject("Far", variant);
  SceneObject* goal = engine.createObject("Goal", variant);
  SceneObject* player = engine.createObject("Rider");
  NextStopMarker* marker = engine.createObject("Marker")->addComponent<NextStopMarker>();
  SceneObject* arrow = engine.createObject("Arrow", &marker->object());
  PickDropManager* nearPick = nearStop->addComponent<PickDropManager>();
  PickDropManager* farDrop = farStop->addComponent<PickDropManager>();

  Route() {
    player->setTag("Player");
    // The rider stays at the origin, so the distances are 20, 60 and 30. The goal is nearer than
    // the far stop, which shows that a pending stop goes before the goal whatever the distance.
    nearStop->setPosition({0, 0, 20});
    farStop->setPosition({0, 0, 60});
    goal->setPosition({30, 0, 0});
    nearPick->ispick = true;
    farDrop->isdrop = true;
    marker->levels = levels;
    marker->arrow = arrow;
  }
};

TEST(NextStopMarker, PointsAtTheNearestPendingStopThenTheGoal) {
  Route r;
  r.engine.frame(1.0 / 60);
  EXPECT_EQ(r.marker->target(), r.nearStop);
  // The near stop lies along z and the goal along x, so one component of the forward direction
  // tells which of them the marker faces.
  EXPECT_GT(r.marker->object().forward().z, 0.99f);
  EXPECT_NEAR(r.marker->object().position().y, r.marker->height, 1e-4);
  r.nearPick->ispick = false;  // served
  // No frame runs after the flag changes, so target() must work from the current flags and not
  // from a result kept since the last frame.
  EXPECT_EQ(r.marker->target(), r.farStop);
  r.farDrop->isdrop = false;
  r.engine.frame(1.0 / 60);
  EXPECT_EQ(r.marker->target(), r.goal);
  EXPECT_GT(r.marker->object().forward().x, 0.99f);
  EXPECT_TRUE(r.arrow->activeSelf());
}

TEST(NextStopMarker, HidesWhenTheGoalIsReachedOrNoOneIsThere) {
  Route r;
  // With both stops served, the goal is the one candidate left, and switching it off leaves
  // nothing to point at.
  r.nearPick->ispick = r.farDrop->isdrop = false;
  r.goal->SetActive(false);  // a goal switches itself off once reached
  r.engine.frame(1.0 / 60);
  EXPECT_FALSE(r.arrow->activeSelf());
  r.goal->SetActive(true);
  // The goal is back on, so this time the absent player alone must hide the arrow.
  r.player->SetActive(false);
  r.engine.frame(1.0 / 60);
  EXPECT_FALSE(r.arrow->activeSelf());
}

TEST(TimeLeftLabel, ShowsMinutesAndSecondsAndTurnsRedNearTheEnd) {
  Engine engine;
  auto* label = engine.createObject("TimeLeft")->addComponent<Text>();
  label->object().addComponent<TimeLeftLabel>();
  engine.frame(1.0 / 60);
  EXPECT_EQ(label->text, "");  // no player yet
  auto* vitals = engine.createObject("Rider")->addComponent<PlayerControls>();
  engine.frame(1.0 / 60);
  engine.clock().setTimeScale(0);  // the countdown holds still at what each row sets
  // Whole seconds rounded up: the label reads the budget at the start and 0:00 only once it is spent.
  struct Row {
    float left;
    const char* shown;
    bool red;
  };
  for (Row r : {Row{125.2f, "2:06", false}, Row{60, "1:00", false}, Row{30.5f, "0:31", false}, Row{9, "0:09", true},
                Row{0.5f, "0:01", true}, Row{0, "0:00", true}}) {
    SCOPED_TRACE(r.left);
    vitals->timeLeft = r.left;
    engine.frame(1.0 / 60);
    EXPECT_EQ(label->text, r.shown);
    EXPECT_EQ(label->color.g < 0.5f, r.red);
  }
  engine.clock().setTimeScale(1);
  engine.destroy(&vitals->object());
  engine.frame(1.0 / 60);
  engine.frame(1.0 / 60);
  EXPECT_EQ(label->text, "");  // the player it followed is gone
}

}  // namespace
}  // namespace tw::test
