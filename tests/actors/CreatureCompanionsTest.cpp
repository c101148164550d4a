// BrachAnimController, IKControl and NavMeshBaker: the creatures' small companions.
#include <gtest/gtest.h>

#include "../flow/LogMatch.h"
#include "actors/BrachAnimController.h"
#include "actors/IKControl.h"
#include "actors/NavMeshBaker.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// The handlers are stored as target object, class, method looked up by name and argument, so the
// test also depends on both names being bound in the class.
TEST(BrachAnimController, TheStartEventSetsStateAndIdleThroughItsOperations) {
  Engine engine;
  SceneObject* brach = engine.createObject("Brach");
  Animator* anim = brach->addComponent<Animator>();
  auto* states = brach->addComponent<BrachAnimController>();
  const ClassInfo& cls = BrachAnimController::staticClass();
  states->OnStartEvent.add({brach, &cls, cls.method("OnSetStateForState"), Arg{3}});
  states->OnStartEvent.add({brach, &cls, cls.method("OnSetStateIdle"), Arg{1}});
  // The animator is already found when the component is added, which is why the Animator comes
  // first. State stays 0 because the start event is raised in the first frame, not on adding.
  EXPECT_EQ(states->myAnim.get(), anim);
  EXPECT_EQ(anim->GetInteger("State"), 0);
  engine.frame(kFrame);
  EXPECT_EQ(anim->GetInteger("State"), 3);
  EXPECT_EQ(anim->GetInteger("Idle"), 1);
}

class Reacher : public ::testing::Test {
 protected:
  // ikActive is left at its default, which the inactive test below relies on being false.
  Reacher() {
    SceneObject* figure = engine.createObject("Rider");
    anim = figure->addComponent<Animator>();
    ik = figure->addComponent<IKControl>();
    hand = engine.createObject("Lever");
    hand->setPosition({1, 2, 3});
    // The turn of 90 degrees makes the hand's forward differ from the world's. With no turn, an
    // identity rotation would pass the rotation check too.
    hand->setEulerAngles({0, 90, 0});
    look = engine.createObject("Sign");
    look->setPosition({-4, 1, 0});
  }
  Engine engine;
  Animator* anim = nullptr;
  IKControl* ik = nullptr;
  SceneObject* hand = nullptr;
  SceneObject* look = nullptr;
};

TEST_F(Reacher, ActiveItReachesAndLooksAtTheTargetsAndWithoutALookTargetStillReaches) {
  ik->ikActive = true;
  ik->rightHandObj = hand;
  ik->lookObj = look;
  engine.frame(kFrame);
  const IKTarget& right = anim->ikTarget(AvatarIKGoal::RightHand);
  EXPECT_EQ(right.positionWeight, 1);
  EXPECT_EQ(right.rotationWeight, 1);
  EXPECT_NEAR(distance(right.position, hand->position()), 0, 1e-5);
  // Compares where the two rotations point, so a roll about the forward axis would go unnoticed.
  EXPECT_NEAR(distance(right.rotation * Vec3::forward(), hand->forward()), 0, 1e-5);
  EXPECT_EQ(anim->lookAtWeight(), 1);
  EXPECT_NEAR(distance(anim->lookAtPosition(), look->position()), 0, 1e-5);

  // The hand moves in the same step as the look target is cleared, so a position left over from
  // the first frame would fail the checks below.
  ik->lookObj = ObjectRef();
  hand->setPosition({5, 5, 5});
  engine.frame(kFrame);
  // The look weight has to be taken back to 0, since the previous frame had set it to 1.
  EXPECT_EQ(anim->lookAtWeight(), 0);
  EXPECT_EQ(anim->ikTarget(AvatarIKGoal::RightHand).positionWeight, 1);
  EXPECT_NEAR(distance(anim->ikTarget(AvatarIKGoal::RightHand).position, hand->position()), 0, 1e-5);
}

TEST_F(Reacher, InactiveItLetsTheAnimationBe) {
  // Both targets are set, so the inactive flag alone is what keeps the weights at 0.
  ik->rightHandObj = hand;
  ik->lookObj = look;
  engine.frame(kFrame);
  EXPECT_EQ(anim->ikTarget(AvatarIKGoal::RightHand).positionWeight, 0);
  EXPECT_EQ(anim->ikTarget(AvatarIKGoal::RightHand).rotationWeight, 0);
  EXPECT_EQ(anim->lookAtWeight(), 0);
}

TEST(NavMeshBaker, BuildsItsSurfacesAtStartAndNamesAMissingOne) {
  log::clear();
  Engine engine;
  SceneObject* ground = engine.createObject("Ground");
  // The box is 1 high, so a centre at -0.5 puts its top face at y = 0.
  ground->setPosition({0, -0.5f, 0});
  ground->addComponent<BoxCollider>()->size = {40, 1, 40};
  auto* surface = engine.createObject("NavSurface")->addComponent<NavMeshSurface>();
  auto* baker = engine.createObject("Baker")->addComponent<NavMeshBaker>();
  // The empty entry comes first, so the second surface gets its mesh only if the baker carries on
  // past the gap. The log names the entry by its index, 0.
  baker->navMeshSurf = {Ref<NavMeshSurface>(), surface};
  EXPECT_EQ(surface->mesh(), nullptr);
  engine.frame(kFrame);
  EXPECT_NE(surface->mesh(), nullptr);
  EXPECT_EQ(logLinesWith("Baker NavMeshBaker.navMeshSurf[0]", "refers to nothing"), 1);
}

}  // namespace
}  // namespace tw::test
