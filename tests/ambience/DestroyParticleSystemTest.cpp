/*
 * Checks that an object carrying a finished particle effect is removed, while a looping effect or
 * an object without a particle system stays, by stepping the engine and watching an ObjectRef turn
 * false.
 */
#include "ambience/DestroyParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;

class SpentEffect : public ::testing::Test {
 protected:
  SceneObject* effect(bool looping) {
    SceneObject* o = engine.createObject("Spark");
    // Kept inactive until the settings are in, so the effect does not start with other values.
    o->SetActive(false);
    auto* ps = o->addComponent<ParticleSystem>();
    ps->duration = 0.3f;
    ps->looping = looping;
    ps->emissionRate = 0;
    ps->burstCount = 10;
    ps->startLifetime = 0.5f;
    o->SetActive(true);
    o->addComponent<DestroyParticleSystem>();
    return o;
  }
  void run(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.45 s is 27 frames, even if the division comes out
    // just below 27.
    for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) engine.frame(kFrame);
  }
  Engine engine;
};

TEST_F(SpentEffect, IsRemovedOnceItsLastParticleHasDied) {
  ObjectRef spark = effect(false);
  run(0.45);  // emission is over at 0.3 s, the burst lives 0.5 s
  EXPECT_TRUE(spark) << "particles still alive";
  run(0.1);
  EXPECT_FALSE(spark);
}

TEST_F(SpentEffect, ALoopingEffectIsNeverRemoved) {
  ObjectRef glow = effect(true);
  run(10);
  EXPECT_TRUE(glow);
}

TEST_F(SpentEffect, AnObjectWithoutAParticleSystemStays) {
  SceneObject* o = engine.createObject("Plain");
  o->addComponent<DestroyParticleSystem>();
  ObjectRef plain = o;
  run(1);
  EXPECT_TRUE(plain);
}

}  // namespace
}  // namespace tw::test
