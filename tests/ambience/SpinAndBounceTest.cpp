/*
 * Checks a pickup that spins about its own up axis with the passing of time and bobs by a small
 * step in each frame. The tests create one pickup, step the engine at 60 frames a second and read
 * its rotation or height. Freezing the time scale tells the two motions apart.
 */
#include "ambience/SpinAndBounce.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;

class Spin : public ::testing::Test {
 protected:
  SpinAndBounce* pickup(float spinRate) {
    auto* s = engine.createObject("Pickup")->addComponent<SpinAndBounce>();
    s->spinRate = spinRate;
    return s;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  Engine engine;
};

TEST_F(Spin, Rate90MakesAQuarterTurnEachSecondAndAWholeTurnInFour) {
  SceneObject& o = pickup(90)->object();
  frames(60);
  EXPECT_NEAR(o.eulerAngles().y, 90, 0.01);
  frames(60);
  EXPECT_NEAR(o.eulerAngles().y, 180, 0.01);
  frames(120);
  // A whole turn may read as 0 or 360 degrees, so it is compared as a rotation.
  EXPECT_TRUE(sameRotation(o.rotation(), Quat::identity(), 1e-3f));
}

TEST_F(Spin, TurnsAboutItsOwnUpAxis) {
  SceneObject& o = pickup(90)->object();
  o.setEulerAngles({0, 0, 90});  // lying on its side: its up axis is the world's -x
  frames(60);
  EXPECT_TRUE(sameRotation(o.rotation(), Quat::euler(0, 0, 90) * Quat::euler(0, 90, 0), 1e-3f));
}

TEST_F(Spin, WithTheDefaultsItOnlyBobsAboutItsRestHeight) {
  SceneObject& o = pickup(0)->object();
  float low = 0, high = 0;
  // 240 frames are 4 s, nearly two periods of 2 pi / 3 = 2.09 s, so both extremes are met.
  for (int i = 0; i < 240; ++i) {
    frames(1);
    low = std::min(low, o.position().y);
    high = std::max(high, o.position().y);
  }
  EXPECT_TRUE(sameRotation(o.rotation(), Quat::identity()));
  // Peak to peak: 2 x 60 fps x 0.0025 / 3 rad/s = 0.1 units.
  EXPECT_NEAR(high - low, 0.1, 0.005);
  EXPECT_GT(low, -0.005);
}

TEST_F(Spin, AFrozenWorldStopsTheSpinButTheBobKeepsDrifting) {
  SceneObject& o = pickup(90)->object();
  frames(20);
  engine.clock().setTimeScale(0);
  frames(1);
  Quat held = o.rotation();
  float y = o.position().y;
  // With time held at about 0.33 s the sine stays the same, so each frame adds the same step:
  // sin(1) * 0.0025 is about 0.0021, or 0.021 over ten frames.
  float step = std::sin(float(engine.clock().time()) * 3) * 0.25f / 100;
  frames(10);
  EXPECT_TRUE(sameRotation(o.rotation(), held));
  EXPECT_NEAR(o.position().y - y, 10 * step, 1e-5);
  EXPECT_GT(std::fabs(step), 1e-4);
}

}  // namespace
}  // namespace tw::test
