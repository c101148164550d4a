/*
 * Runs particle systems on engine frames and checks their counts and states through emission, the
 * end of a cycle, Stop, Clear, Play, bursts and the particle cap. The fixture sets up each system
 * while its object is inactive, because activating it starts play. Time then moves in steps of a
 * sixtieth of a second, so expected counts follow from rate times lifetime: 30 a second living
 * half a second gives about 15.
 */
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;

class Particles : public ::testing::Test {
 protected:
  ParticleSystem* effect(bool looping) {
    SceneObject* o = engine.createObject("Effect");
    o->SetActive(false);
    auto* ps = o->addComponent<ParticleSystem>();
    ps->duration = 1;
    ps->looping = looping;
    ps->emissionRate = 30;
    ps->startLifetime = 0.5f;
    o->SetActive(true);  // plays on awake
    return ps;
  }
  void run(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number does not
    // lose one: 0.52 s is 31.2 frames and runs 31.
    for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) engine.frame(kFrame);
  }
  Engine engine;
};

TEST_F(Particles, ANonLoopingSystemStopsOnceItsLastParticleDies) {
  ParticleSystem* ps = effect(false);
  EXPECT_TRUE(ps->isEmitting());
  run(0.5);
  EXPECT_NEAR(ps->particleCount(), 15, 1);
  EXPECT_FALSE(ps->isStopped());
  run(0.52);  // the cycle is over: no more emission
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isStopped()) << "particles still alive";
  // The last particle is born by 1 s and lives 0.5 s; the three runs make 91 frames, just past 1.5
  // s.
  run(0.5);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(Particles, ALoopingSystemNeverStops) {
  ParticleSystem* ps = effect(true);
  for (int second = 0; second < 10; ++second) {
    run(1);
    EXPECT_FALSE(ps->isStopped()) << second;
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_NEAR(ps->particleCount(), 15, 1);
  }
}

TEST_F(Particles, StopLetsTheLiveParticlesPlayOut) {
  ParticleSystem* ps = effect(true);
  run(0.3);
  ps->Stop();
  int alive = ps->particleCount();
  EXPECT_GT(alive, 0);
  run(0.2);
  EXPECT_LE(ps->particleCount(), alive) << "nothing new after Stop";
  EXPECT_FALSE(ps->isStopped());
  // With the 0.2 s above this is 0.55 s since Stop, longer than the 0.5 s lifetime.
  run(0.35);
  EXPECT_TRUE(ps->isStopped());
  ps->Play();
  EXPECT_FALSE(ps->isStopped());
}

TEST_F(Particles, ParticlesFlyFromTheEmitterOnGameTime) {
  ParticleSystem* ps = effect(true);
  ps->object().setPosition({0, 2, 0});
  ps->startSpeed = 4;
  ps->coneAngle = 0;  // straight along the object's forward axis
  ps->Clear();
  run(0.2);
  ASSERT_GT(ps->particleCount(), 0);
  const Particle& first = ps->particles().front();
  EXPECT_NEAR(first.position.z, 4 * first.age, 1e-3);
  EXPECT_NEAR(first.position.y, 2, 1e-4);
  FreezeWorld();
  Vec3 was = first.position;
  int count = ps->particleCount();
  run(1);
  // With game time frozen, sixty more frames neither emit a particle nor age one to its end.
  EXPECT_EQ(ps->particleCount(), count);
  EXPECT_EQ(ps->particles().front().position, was);
}

TEST_F(Particles, EmissionStopsAtMaxParticlesAndBurstsComeAtOnce) {
  ParticleSystem* ps = effect(true);
  ps->maxParticles = 5;
  run(1);
  // Uncapped, about 15 would be alive.
  EXPECT_EQ(ps->particleCount(), 5);
  ps->Stop();
  ps->Clear();
  ps->maxParticles = 100;
  ps->emissionRate = 0;
  ps->burstCount = 12;
  ps->Play();
  // No frame has run since Play and the rate is 0, so all twelve come from the burst itself.
  EXPECT_EQ(ps->particleCount(), 12);
}

}  // namespace
}  // namespace tw::test
