/*
 * Checks how a group sways its child objects: their rotation follows a sine of the clock time,
 * with speed, angle and heading drawn within a spread around the group's settings. The fixture
 * builds an inactive group with three turned trees; a test writes the settings, calls start(),
 * steps the engine and compares the rotations with the formula. Settings must be in place before
 * start(); a later edit is followed by onValidate(), which draws anew.
 */
#include "ambience/TreeSwinger.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../flow/LogMatch.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;

class Trees : public ::testing::Test {
 protected:
  Trees() {
    // A fixed seed repeats the same draws in every run, so the check that two trees differ in
    // speed cannot fail by chance.
    random::seed(7);
    // The last test counts log lines, so those of earlier tests must not be there.
    log::clear();
    SceneObject* group = engine.createObject("Trees");
    group->SetActive(false);  // settings first, as scene data sets them before start
    swinger = group->addComponent<TreeSwinger>();
    for (int i = 0; i < 3; ++i) {
      SceneObject* tree = engine.createObject("Tree", group);
      tree->setPosition({float(i) * 5, 0, 0});
      tree->setEulerAngles({0, float(i) * 70, 5});  // placed turned: replaced from the first frame on
    }
  }
  void start() { swinger->object().SetActive(true); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  // Stopping half a frame early keeps rounding in the summed time from adding a frame: for 1 s the
  // limit is 0.9917, which frame 59 (0.9833) misses and frame 60 passes.
  void runTo(double seconds) {
    while (engine.clock().time() < seconds - kFrame / 2) engine.frame(kFrame);
  }
  SceneObject* tree(int i) const { return swinger->object().child(size_t(i)); }
  float t() { return float(engine.clock().time()); }
  Engine engine;
  TreeSwinger* swinger = nullptr;
};

TEST_F(Trees, WithoutSpreadEveryTreeSwaysInStepFacingTheWind) {
  swinger->swingSpeedX = 1.3f;
  swinger->swingMaxAngleX = 10;
  swinger->direction = 30;
  start();
  for (int step = 0; step < 5; ++step) {
    frames(17);
    // The sine takes radians, while the angles passed to euler() are in degrees.
    Quat expected = Quat::euler(10 * std::sin(t() * 1.3f), 30, 0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(sameRotation(tree(i)->rotation(), expected, 1e-4f)) << step << " tree " << i;
  }
}

TEST_F(Trees, TiltSpeedOfHalfPiGivesAFourSecondCycle) {
  swinger->swingSpeedX = kPi / 2;
  swinger->swingMaxAngleX = 8;
  start();
  // At 1 s the sine of pi / 2 gives the full 8 degrees, at 2 s it is back at 0, at 3 s it gives
  // -8, and 5 s repeats 1 s.
  struct { double at; float tilt; } cycle[] = {{1, 8}, {2, 0}, {3, -8}, {4, 0}, {5, 8}};
  for (auto [at, tilt] : cycle) {
    runTo(at);
    EXPECT_TRUE(sameRotation(tree(0)->rotation(), Quat::euler(tilt, 0, 0), 1e-3f)) << "at " << at << " s";
  }
}

TEST_F(Trees, SidewaysSwingingIgnoresTheWindHeading) {
  swinger->enableYAxisSwinging = true;
  swinger->swingSpeedY = 2;
  swinger->swingMaxAngleY = 20;
  swinger->direction = 90;
  start();
  frames(25);
  // The heading of 90 does not appear here: about the y axis there is only the swing, which after
  // 25 frames is 20 * sin(0.83), about 14.8 degrees.
  Quat expected = Quat::euler(0, 20 * std::sin(t() * 2), 0);
  EXPECT_TRUE(sameRotation(tree(1)->rotation(), expected, 1e-4f));
}

TEST_F(Trees, EachTreeDrawsItsOwnSwingWithinTheSpread) {
  swinger->swingSpeedX = 1;
  swinger->swingSpeedRandomnessX = 0.5f;
  swinger->swingMaxAngleX = 6;
  swinger->swingMaxAngleRandomnessX = 2;
  swinger->direction = 40;
  swinger->directionRandomness = 15;
  start();
  frames(90);
  // The drawn values are read through the class's field table as JSON. The limits below are
  // setting minus and plus spread: 1 and 0.5, 6 and 2, 40 and 15.
  const json trees = swinger->classInfo().field("trees")->get(swinger);
  ASSERT_EQ(trees.size(), 3u);
  for (const json& r : trees) {
    EXPECT_GE(r["speedX"].get<float>(), 0.5f);
    EXPECT_LE(r["speedX"].get<float>(), 1.5f);
    EXPECT_GE(r["maxAngleX"].get<float>(), 4.0f);
    EXPECT_LE(r["maxAngleX"].get<float>(), 8.0f);
    EXPECT_GE(r["direction"].get<float>(), 25.0f);
    EXPECT_LE(r["direction"].get<float>(), 55.0f);
  }
  EXPECT_NE(trees[0]["speedX"], trees[1]["speedX"]);
  EXPECT_FALSE(sameRotation(tree(0)->rotation(), tree(1)->rotation(), 1e-3f));
}

TEST_F(Trees, ADesignerEditStraightensTheTreesAndRedrawsFromTheNewSettings) {
  swinger->swingSpeedX = 1;
  swinger->swingMaxAngleX = 5;
  start();
  frames(30);
  swinger->swingMaxAngleX = 12;
  swinger->direction = 90;
  swinger->onValidate();
  // The trees must stand straight right after onValidate(), before another frame has run.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(sameRotation(tree(i)->rotation(), Quat::identity())) << i;
  frames(1);
  // The redraw does not restart the swing: the sine goes on from the current clock time.
  EXPECT_TRUE(sameRotation(tree(2)->rotation(), Quat::euler(12 * std::sin(t()), 90, 0), 1e-4f));
}

TEST_F(Trees, AFrozenWorldHoldsTheTreesWhereTheyAre) {
  swinger->swingSpeedX = 1;
  swinger->swingMaxAngleX = 10;
  start();
  frames(40);
  engine.clock().setTimeScale(0);
  frames(1);
  Quat held = tree(0)->rotation();
  frames(30);
  EXPECT_TRUE(sameRotation(tree(0)->rotation(), held));
  // Trees that never swung would also pass the check above, so the held pose must differ from
  // standing straight.
  EXPECT_FALSE(sameRotation(held, Quat::identity(), 1e-3f));
}

TEST_F(Trees, ChildrenAddedAfterStartDoNotSwing) {
  swinger->swingSpeedX = 1;
  swinger->swingMaxAngleX = 5;
  start();
  frames(1);
  SceneObject* late = engine.createObject("Late", &swinger->object());
  frames(30);
  EXPECT_TRUE(sameRotation(late->rotation(), Quat::identity()));
}

TEST_F(Trees, AGroupWithoutTreesSaysSoOnceAndGoesOn) {
  SceneObject* bare = engine.createObject("Bare");
  bare->addComponent<TreeSwinger>();
  start();
  frames(5);
  // Five frames ran, so a count of one shows that the message is not repeated each frame.
  EXPECT_EQ(logLinesWith("Bare TreeSwinger", "no child trees"), 1);
}

}  // namespace
}  // namespace tw::test
