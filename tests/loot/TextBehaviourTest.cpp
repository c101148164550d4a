/*
 * Checks the floating value text: how long it stays, how it fades, and how it moves and turns
 * toward a target. The fixture builds the text inactive with the target as its child, and a test
 * sets times and speeds before activating it, since activation starts the behaviour. Time advances
 * by whole frames of a sixtieth of a second, so the expected alpha follows from the frame count.
 */
#include "loot/TextBehaviour.h"

#include <gtest/gtest.h>

#include "../flow/LogMatch.h"
#include "platform/core/Engine.h"
#include "platform/render/TextMesh.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;

class FloatingText : public ::testing::Test {
 protected:
  FloatingText() {
    SceneObject* o = engine.createObject("Value");
    o->SetActive(false);
    mesh = o->addComponent<TextMesh>();
    mesh->text = "+10";
    text = o->addComponent<TextBehaviour>();
    text->textColour = {1, 0.8f, 0.2f, 1};
    target = engine.createObject("Target", o);
    target->setLocalPosition({0, 2, 0});
    text->targetTransform = target;
    text->moveSpeed = 2;
    text->rotateSpeed = 4;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  // Read from the material used for drawing, which is where the fade shows.
  float alpha() const { return mesh->drawMaterial().color.a; }
  Engine engine;
  TextMesh* mesh = nullptr;
  TextBehaviour* text = nullptr;
  ObjectRef target;
};

// Alpha falls by fadeSpeed per second once timeVisible is over: 1 s visible plus 1/2 s of fading
// puts the end at 1.5 s, between the last two checks.
TEST_F(FloatingText, StaysForItsTimeThenFadesAndGoesWithItsTarget) {
  text->timeVisible = 1;
  text->fadeSpeed = 2;
  ObjectRef self = &text->object();
  self->SetActive(true);
  // 0.98 s, just short of the visible time.
  frames(59);
  EXPECT_FLOAT_EQ(alpha(), 1);
  EXPECT_FLOAT_EQ(mesh->drawMaterial().color.g, 0.8f);
  frames(3);  // a second and a frame or two: fading
  EXPECT_LT(alpha(), 1);
  EXPECT_GT(alpha(), 0.85f);
  frames(24);  // 1.43 s
  EXPECT_TRUE(self);
  frames(8);   // 1.57 s
  EXPECT_FALSE(self);
  EXPECT_FALSE(target);
}

TEST_F(FloatingText, DriftsTowardItsTargetWhichStaysPut) {
  text->timeVisible = 10;
  text->object().SetActive(true);
  frames(1);
  SceneObject* container = engine.findByName("LootFXContainer");
  ASSERT_NE(container, nullptr);
  // The target must leave the text for the container; as a child it would be carried along and the
  // gap of 2 units would never close.
  EXPECT_EQ(target->parent(), container);
  frames(120);
  EXPECT_NEAR(target->position().y, 2, 1e-5);
  EXPECT_NEAR(text->object().position().y, 2, 0.05);
}

TEST_F(FloatingText, TurnsTowardItsTarget) {
  text->timeVisible = 10;
  target->setRotation(Quat::euler(0, 90, 0));
  text->object().SetActive(true);
  frames(120);
  EXPECT_TRUE(sameRotation(text->object().rotation(), Quat::euler(0, 90, 0), 1e-3f));
}

TEST_F(FloatingText, WithoutATargetItStillFadesAndSaysWhatIsMissing) {
  log::clear();
  // Destroyed before activation, so the behaviour starts with an empty target.
  engine.destroyImmediate(target.get());
  text->fadeSpeed = 4;
  ObjectRef self = &text->object();
  self->SetActive(true);
  // At fadeSpeed 4 the fade takes 15 frames, which leaves five for the default visible time.
  frames(20);
  EXPECT_FALSE(self);
  EXPECT_EQ(logLinesWith("targetTransform"), 1);
}

}  // namespace
}  // namespace tw::test
