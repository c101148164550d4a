#include <gtest/gtest.h>

#include "../physics/PhysicsTestScene.h"
#include "platform/input/Input.h"
#include "platform/motion/WalkingCharacter.h"
#include "platform/motion/WalkingInput.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"

namespace tw::test {

using motion::WalkingCharacter;
using motion::WalkingInput;
namespace {

TEST(WalkingInput, ForwardInputIsScaledByTheWalkingStyleAndSidewaysNever) {
  struct Row {
    bool legBroken, walk;
    float factor;
  };
  for (Row r : {Row{true, false, 0.5f}, Row{false, true, 0.25f}, Row{true, true, 0.5f}, Row{false, false, 1}}) {
    SCOPED_TRACE(testing::Message() << "legBroken " << r.legBroken << " walk " << r.walk);
    EXPECT_EQ(WalkingInput::forwardScale(r.legBroken, r.walk), r.factor);
    Engine engine;
    auto* reader = engine.createObject("Player")->addComponent<WalkingInput>();
    reader->isLegBroken = r.legBroken;
    reader->isWalk = r.walk;
    Input::get().holdAxis("Vertical", 0.8f);
    Input::get().holdAxis("Horizontal", -0.6f);
    Vec3 move = reader->currentMove();  // no camera: world forward and right
    EXPECT_FLOAT_EQ(move.z, 0.8f * r.factor);
    EXPECT_FLOAT_EQ(move.x, -0.6f);
    EXPECT_EQ(move.y, 0);
  }
}

TEST(WalkingInput, TheMoveFollowsTheCamerasFlattenedForwardAndItsRight) {
  Engine engine;
  SceneObject* camera = engine.createObject("Camera");
  camera->setEulerAngles({30, 90, 0});  // looking down 30 degrees, facing +x
  Vec3 move = WalkingInput::moveVector(0.5f, 1, camera);
  EXPECT_NEAR(move.x, 1, 1e-5);         // forward flattened and normalised: full length on the ground
  EXPECT_NEAR(move.y, 0, 1e-5);
  EXPECT_NEAR(move.z, -0.5f, 1e-5);     // the camera's right is -z when it faces +x
  camera->setTag("MainCamera");          // the reader takes the main camera
  camera->addComponent<Camera>();
  auto* reader = engine.createObject("Player")->addComponent<WalkingInput>();
  Input::get().holdAxis("Vertical", 1);
  Input::get().holdAxis("Horizontal", 0.5f);
  Vec3 read = reader->currentMove();
  EXPECT_NEAR(distance(read, move), 0, 1e-5);
}

class Walker : public ::testing::Test {
 protected:
  void SetUp() override {
    box(engine, "Ground", {0, -0.5f, 0}, {100, 1, 100});
    player = engine.createObject("Player");
    player->setPosition({0, 1, 0});
    capsule = player->addComponent<CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 2;
    rb = player->addComponent<Rigidbody>();
    rb->mass = 70;
    mover = player->addComponent<WalkingCharacter>();
    reader = player->addComponent<WalkingInput>();
    steps(engine, 25);
  }
  void TearDown() override {
    Input::get().releaseAxis("Vertical");
    Input::get().releaseAxis("Horizontal");
  }
  Engine engine;
  SceneObject* player = nullptr;
  CapsuleCollider* capsule = nullptr;
  Rigidbody* rb = nullptr;
  WalkingCharacter* mover = nullptr;
  WalkingInput* reader = nullptr;
};

TEST_F(Walker, ItStandsOnTheGroundWalksWhereItIsToldAndTurnsThatWay) {
  EXPECT_TRUE(mover->grounded());
  EXPECT_NEAR(player->position().y, 1, 0.05f);
  Input::get().holdAxis("Horizontal", 1);
  steps(engine, 50);  // one second to the right at 4 units/s
  EXPECT_NEAR(player->position().x, 4, 0.3f);
  EXPECT_NEAR(player->position().y, 1, 0.05f);
  EXPECT_NEAR(player->eulerAngles().y, 90, 1);
  EXPECT_NEAR(player->up().y, 1, 1e-3);  // never tips over
  reader->isLegBroken = true;
  Input::get().releaseAxis("Horizontal");
  Input::get().holdAxis("Vertical", 1);
  float z = player->position().z;
  steps(engine, 50);
  EXPECT_NEAR(player->position().z - z, 2, 0.3f);  // half speed
}

TEST_F(Walker, AJumpLeavesTheGroundAndLandsAgain) {
  Input::get().pressButton("Jump");
  engine.frame(kStep);  // the jump is latched in the frame
  steps(engine, 5);
  EXPECT_FALSE(mover->grounded());
  EXPECT_GT(player->position().y, 1.3f);
  steps(engine, 60);
  EXPECT_TRUE(mover->grounded());
  EXPECT_NEAR(player->position().y, 1, 0.05f);
}

TEST_F(Walker, ItStaysCrouchedUnderALowCeilingAndStandsUpInTheOpen) {
  Input::get().pressKey("C");
  steps(engine, 5);
  EXPECT_TRUE(mover->isCrouching());
  EXPECT_NEAR(capsule->height, 1, 1e-4);
  SceneObject* ceiling = box(engine, "Ceiling", {0, 1.6f, 0}, {4, 0.2f, 4});  // 1.5 above the ground
  Input::get().releaseKey("C");
  steps(engine, 5);
  EXPECT_TRUE(mover->isCrouching());
  engine.destroy(ceiling);
  steps(engine, 5);
  EXPECT_FALSE(mover->isCrouching());
  EXPECT_NEAR(capsule->height, 2, 1e-4);
  mover->setCrouching(true);  // from outside, with room to stand: undone at the next step
  steps(engine, 1);
  EXPECT_FALSE(mover->isCrouching());
}

}  // namespace
}  // namespace tw::test
