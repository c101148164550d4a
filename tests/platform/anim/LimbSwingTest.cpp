// Walk cycles from swinging parts: the gait from an Animator parameter or from speed, opposite legs, easing.
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/LimbSwing.h"
#include "platform/core/Engine.h"

namespace tw {
namespace {

// Members are initialised in the order they are declared: the engine must come first, and the body
// before the legs and components made on it.
struct Walker {
  Engine engine;
  SceneObject* body = engine.createObject("Beast");
  SceneObject* left = engine.createObject("LegL", body);
  SceneObject* right = engine.createObject("LegR", body);
  Animator* animator = body->addComponent<Animator>();
  LimbSwing* swing = body->addComponent<LimbSwing>();

  Walker() {
    SwingPart l, r;
    l.part = "LegL";
    r.part = "LegR";
    r.phase = 0.5f;  // the other half of the stride
    swing->parts = {l, r};
    swing->parameter = "ABC";
  }
  // The largest swing of the left leg, degrees, over `seconds`.
  float widestSwing(float seconds) {
    float widest = 0;
    for (int i = 0; i < int(seconds * 60); ++i) {
      engine.frame(1.0 / 60);
      // Euler angles may come back as 0 to 360, so a backward swing of 10 degrees reads as 350;
      // taking off 360 gives -10, and its size is 10.
      widest = std::max(widest, std::fabs(left->localEulerAngles().x > 180 ? left->localEulerAngles().x - 360
                                                                             : left->localEulerAngles().x));
    }
    return widest;
  }
};

TEST(LimbSwing, TheAnimatorParameterChoosesTheGait) {
  Walker w;
  float idle = w.widestSwing(3);
  w.animator->SetInteger("ABC", 1);
  float walking = w.widestSwing(3);
  EXPECT_LT(idle, 5);
  EXPECT_NEAR(walking, w.swing->amplitudes[1], 2.5f);
  EXPECT_EQ(w.swing->gait(), 1);
}

TEST(LimbSwing, OppositeLegsSwingOppositeWays) {
  Walker w;
  w.animator->SetInteger("ABC", 2);
  // Called just to let the gait run; the result is not needed.
  w.widestSwing(2.1f);
  Vec3 a = w.left->localRotation() * Vec3::forward(), b = w.right->localRotation() * Vec3::forward();
  // Swinging about x tips each leg's forward vector up or down, so half a stride apart the two y
  // values should cancel.
  EXPECT_NEAR(a.y, -b.y, 0.05f);
}

TEST(LimbSwing, WithoutAParameterTheGaitFollowsTheSpeed) {
  Walker w;
  w.swing->parameter.clear();
  for (int i = 0; i < 60; ++i) {
    w.body->translate({0, 0, 5.0f / 60});  // 5 units/s: running
    w.engine.frame(1.0 / 60);
  }
  EXPECT_EQ(w.swing->gait(), 2);
  for (int i = 0; i < 60; ++i) w.engine.frame(1.0 / 60);
  // A second of standing still is enough to bring the gait back to idle.
  EXPECT_EQ(w.swing->gait(), 0);
}

TEST(LimbSwing, AGaitBeyondTheTablesUsesTheLastEntry) {
  Walker w;
  w.animator->SetInteger("ABC", 7);
  // Gait 7 must be held to the last table entry rather than used as an index.
  EXPECT_NEAR(w.widestSwing(3), w.swing->amplitudes.back(), 3);
}

}  // namespace
}  // namespace tw
