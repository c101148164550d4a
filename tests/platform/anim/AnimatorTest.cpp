/*
 * Steps an Engine by hand and checks what an Animator keeps: integer parameters by name, and the
 * look-at and hand targets written during its IK pass. In each frame the Animator calls the
 * enabled listeners on its own object; the probe counts the call and runs its callback, which
 * writes targets back into the same Animator. The test then reads them once the frame is over.
 * Every test builds its own Engine, so none depends on another.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorIKListener.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// A behaviour that sets IK targets the way a game's IK script does, and counts its calls.
class IKProbe : public Behaviour, public AnimatorIKListener {
  TW_CLASS(IKProbe, Behaviour)
 public:
  // May be empty: the call is then counted but sets nothing.
  std::function<void(Animator&)> pose;
  int calls = 0;
  void onAnimatorIK(Animator& animator) override {
    ++calls;
    if (pose) pose(animator);
  }
};
TW_BIND(IKProbe) {}

TEST(Animator, IntegerParametersAreSetAndReadByName) {
  Engine engine;
  auto* animator = engine.createObject("Rex")->addComponent<Animator>();
  animator->parameters = {{"State", 3}};
  EXPECT_EQ(animator->GetInteger("State"), 3);
  EXPECT_EQ(animator->GetInteger("Idle"), 0) << "never set";
  // Reading "Idle" above must not create it; the final count of 2 covers "State" and the "Idle"
  // set below.
  EXPECT_FALSE(animator->hasParameter("Idle"));
  animator->SetInteger("Idle", 2);
  animator->SetInteger("State", -1);
  EXPECT_EQ(animator->GetInteger("Idle"), 2);
  EXPECT_EQ(animator->GetInteger("State"), -1);
  EXPECT_EQ(animator->parameters.size(), 2u);
}

TEST(Animator, TheIKPassCallsTheListenersOnItsOwnObjectEveryFrame) {
  Engine engine;
  SceneObject* figure = engine.createObject("Figure");
  auto* animator = figure->addComponent<Animator>();
  auto* own = figure->addComponent<IKProbe>();
  auto* elsewhere = engine.createObject("Other")->addComponent<IKProbe>();
  // A second probe on the same object shows that the enabled state is checked for each component,
  // not for the object as a whole.
  auto* off = figure->addComponent<IKProbe>();
  off->SetEnabled(false);
  for (int i = 0; i < 3; ++i) engine.frame(kFrame);
  EXPECT_EQ(own->calls, 3);
  EXPECT_EQ(elsewhere->calls, 0);
  EXPECT_EQ(off->calls, 0);
  animator->SetEnabled(false);
  engine.frame(kFrame);
  EXPECT_EQ(own->calls, 3) << "a switched-off animator has no IK pass";
}

TEST(Animator, KeepsWhatThisFramesIKPassSetForTheRenderer) {
  Engine engine;
  SceneObject* figure = engine.createObject("Figure");
  auto* animator = figure->addComponent<Animator>();
  auto* ik = figure->addComponent<IKProbe>();
  const Quat turned = Quat::euler(0, 90, 0);
  ik->pose = [&](Animator& a) {
    a.SetLookAtWeight(1);
    a.SetLookAtPosition({1, 2, 3});
    a.SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
    a.SetIKRotationWeight(AvatarIKGoal::RightHand, 2);  // clamped
    a.SetIKPosition(AvatarIKGoal::RightHand, {4, 5, 6});
    a.SetIKRotation(AvatarIKGoal::RightHand, turned);
  };
  engine.frame(kFrame);
  EXPECT_EQ(animator->lookAtWeight(), 1);
  EXPECT_EQ(animator->lookAtPosition(), (Vec3{1, 2, 3}));
  const IKTarget& hand = animator->ikTarget(AvatarIKGoal::RightHand);
  EXPECT_EQ(hand.positionWeight, 1);
  EXPECT_EQ(hand.rotationWeight, 1);
  EXPECT_EQ(hand.position, (Vec3{4, 5, 6}));
  EXPECT_TRUE(sameRotation(hand.rotation, turned));
  // The callback never touched the left hand, so each goal has to keep its own weights.
  EXPECT_EQ(animator->ikTarget(AvatarIKGoal::LeftHand).positionWeight, 0);

  // A frame in which nobody sets weights leaves the figure to its animation.
  ik->pose = nullptr;
  // The probe still runs but sets nothing, so the weights of 1 from the frame before must have
  // been cleared. Positions are not checked.
  engine.frame(kFrame);
  EXPECT_EQ(animator->lookAtWeight(), 0);
  EXPECT_EQ(animator->ikTarget(AvatarIKGoal::RightHand).positionWeight, 0);
  EXPECT_EQ(animator->ikTarget(AvatarIKGoal::RightHand).rotationWeight, 0);
}

}  // namespace
}  // namespace tw::test
