/*
 * Checks that a sign turns its forward axis to a camera, once after each enabling or in every
 * frame when alwaysLookAt is set. The fixture places a tagged main camera at z = 10 and a sign
 * that is given no camera of its own. Tests move, replace or remove the camera, step some frames
 * and compare directions.
 */
#include "ambience/LookAtCamera.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;

class Billboard : public ::testing::Test {
 protected:
  Billboard() {
    camera = engine.createObject("Main Camera");
    camera->setTag("MainCamera");
    camera->addComponent<Camera>();
    camera->setPosition({0, 0, 10});
    sign = engine.createObject("Sign")->addComponent<LookAtCamera>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  Vec3 forward() const { return sign->object().forward(); }
  Engine engine;
  SceneObject* camera = nullptr;
  LookAtCamera* sign = nullptr;
};

void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST_F(Billboard, FacesTheMainCameraOnceThenSwitchesItselfOff) {
  frames(1);
  expectNear(forward(), {0, 0, 1});
  EXPECT_FALSE(sign->enabled());
  camera->setPosition({10, 0, 0});
  frames(2);
  // The camera now stands on the x axis, but the sign had switched itself off after the first
  // frame and keeps facing +z.
  expectNear(forward(), {0, 0, 1});
  sign->SetEnabled(true);  // each enabling faces once more
  frames(1);
  expectNear(forward(), {1, 0, 0});
}

TEST_F(Billboard, AlwaysLookAtFollowsTheCameraEveryFrameKeepingUpUp) {
  sign->alwaysLookAt = true;
  frames(1);
  camera->setPosition({-10, 10, 0});
  frames(1);
  expectNear(forward(), Vec3{-1, 1, 0}.normalized());
  EXPECT_NEAR(sign->object().right().y, 0, 1e-4);  // no roll
  EXPECT_TRUE(sign->enabled());
}

TEST_F(Billboard, OffsetHalfTurnPointsAwayFromTheCamera) {
  sign->offsetRotation = {0, 180, 0};
  frames(1);
  expectNear(forward(), {0, 0, -1});
}

TEST_F(Billboard, ANamedCameraWinsOverTheMainOne) {
  SceneObject* other = engine.createObject("Overhead");
  other->setPosition({0, 0, -10});
  // The two cameras stand on opposite sides of the sign, so the sign of z alone tells which one it
  // chose.
  sign->targetCamera = other->addComponent<Camera>();
  frames(1);
  expectNear(forward(), {0, 0, -1});
}

TEST_F(Billboard, WithoutAnyCameraItDoesNothing) {
  engine.destroyImmediate(camera);
  // Starting from 45 degrees and not from zero shows that the rotation is left alone and not
  // reset.
  sign->object().setEulerAngles({0, 45, 0});
  frames(3);
  EXPECT_NEAR(sign->object().eulerAngles().y, 45, 1e-3);
}

}  // namespace
}  // namespace tw::test
