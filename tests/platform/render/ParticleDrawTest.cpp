// Particle systems drawn as soft dots that always face the camera, in their start colour.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "tests/platform/render/GlTestContext.h"

namespace tw {
namespace {

class ParticleDrawTest : public render_test::GlTest {
 protected:
  // One particle that stays where it was emitted.
  ParticleSystem* still(Vec3 at, Color colour) {
    SceneObject* o = engine->createObject("Puff");
    o->setPosition(at);
    auto* ps = o->addComponent<ParticleSystem>();
    ps->emissionRate = 0, ps->burstCount = 1, ps->startSpeed = 0, ps->startSize = 2, ps->startLifetime = 100;
    ps->startColor = colour;
    ps->Stop();  // it started playing (with no burst) when it was added
    ps->Play();
    return ps;
  }
};

TEST_F(ParticleDrawTest, ParticleFacesTheCameraFromAnyDirection) {
  SceneObject* eye = engine->createObject("Eye");
  auto* cam = eye->addComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor, cam->clearColor = {0, 0, 0, 1};
  still({0, 0, 0}, {0, 1, 0, 1});
  struct View {
    const char* what;
    Vec3 position, euler;
  };
  // Each view looks at the particle from 4 units away: a dot in a fixed plane would be edge-on in one of them.
  for (View v : {View{"from the south", {0, 0, -4}, {0, 0, 0}}, View{"from the west", {-4, 0, 0}, {0, 90, 0}},
                 View{"from above", {0, 4, 0}, {90, 0, 0}}}) {
    eye->setPosition(v.position);
    eye->setEulerAngles(v.euler);
    engine->frame(1.0 / 60);
    render_test::Picture pic = readScreen();
    EXPECT_TRUE(pic.at(32, 32).near({0, 1, 0}, 4)) << v.what << ": centre " << pic.at(32, 32);
    // The dot is round: as wide as it is high.
    int wide = 0, high = 0;
    for (int i = 0; i < 64; ++i) wide += pic.at(i, 32).g > 40, high += pic.at(32, i).g > 40;
    EXPECT_NEAR(wide, high, 2) << v.what;
    EXPECT_GT(wide, 6) << v.what;
  }
}

TEST_F(ParticleDrawTest, StoppedSystemDrawsNothingOnceItsParticlesAreCleared) {
  SceneObject* eye = engine->createObject("Eye");
  eye->setPosition({0, 0, -4});
  auto* cam = eye->addComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor, cam->clearColor = {0, 0, 0, 1};
  ParticleSystem* ps = still({0, 0, 0}, {1, 0, 0, 1});
  engine->frame(1.0 / 60);
  EXPECT_TRUE(readScreen().at(32, 32).near({1, 0, 0}, 4));
  ps->Stop();
  ps->Clear();
  engine->frame(1.0 / 60);
  EXPECT_TRUE(readScreen().at(32, 32).near({0, 0, 0}, 2)) << readScreen().at(32, 32);
}

}  // namespace
}  // namespace tw
