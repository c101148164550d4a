/*
 * Keeps the particles of each effect and moves them on once a frame. Enabling a system registers
 * it with ParticleWorld, whose afterFrame passes the frame's game time to simulate; disabling
 * takes it off that list. A step first ages and moves the live particles, then emits what the rate
 * and the cycle starts call for, so new particles stay at the emission point until the next step.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

namespace tw {
namespace {
constexpr float kGravity = 9.81f;       // wu/s², down
constexpr float kShortestCycle = 0.01f;  // s; a shorter duration would loop without end
}  // namespace

TW_BIND(ParticleSystem) {
  b.field("duration", &ParticleSystem::duration);
  b.field("looping", &ParticleSystem::looping);
  b.field("playOnAwake", &ParticleSystem::playOnAwake);
  b.field("emissionRate", &ParticleSystem::emissionRate);
  b.field("burstCount", &ParticleSystem::burstCount);
  b.field("startLifetime", &ParticleSystem::startLifetime);
  b.field("maxParticles", &ParticleSystem::maxParticles);
  b.field("startSpeed", &ParticleSystem::startSpeed);
  b.field("startSize", &ParticleSystem::startSize);
  b.field("startColor", &ParticleSystem::startColor);
  b.field("coneAngle", &ParticleSystem::coneAngle);
  b.field("gravityModifier", &ParticleSystem::gravityModifier);
  b.state("playing", &ParticleSystem::playing_);
  b.method("Play", &ParticleSystem::Play);
  b.method("Stop", &ParticleSystem::Stop);
  b.method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::Play() {
  // Without this a repeated call would restart the cycle and emit the burst again.
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0;
  owed_ = 0;
  emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::emit(int count) {
  const SceneObject& o = object();
  const Vec3 from = o.position();
  const Quat turn = o.rotation();
  // Drawing the cosine evenly spreads directions evenly over the cap: angle 0 gives a lowest
  // cosine of 1, straight along local +z, and 180 gives -1, the whole sphere.
  const float lowestCos = std::cos(std::clamp(coneAngle, 0.0f, 180.0f) * kDegToRad);
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
    // Uniform over the cone's cap of the unit sphere.
    float c = random::range(lowestCos, 1.0f), s = std::sqrt(std::max(0.0f, 1 - c * c));
    float around = random::range(0.0f, 2 * kPi);
    Vec3 dir{s * std::cos(around), s * std::sin(around), c};
    particles_.push_back({from, turn * dir * startSpeed, 0});
  }
}

void ParticleSystem::simulate(float dt) {
  if (!(dt > 0)) return;
  const Vec3 pull{0, -kGravity * gravityModifier * dt, 0};
  std::erase_if(particles_, [&](Particle& p) {
    p.age += dt;
    if (p.age >= startLifetime) return true;
    // Velocity changes before position, so a step already moves with the new speed.
    p.velocity += pull;
    p.position += p.velocity * dt;
    return false;
  });
  if (!playing_) return;
  const float cycle = std::max(duration, kShortestCycle);
  float t = cycleTime_ + dt;
  // One pass per cycle touched by the step. With a 1 s cycle at 0.9 s and dt 0.3, the first pass
  // emits for 0.1 s, then a new cycle starts with its burst and the second emits for 0.2 s.
  for (;;) {
    float end = std::min(t, cycle);
    owed_ += std::max(0.0f, emissionRate) * (end - cycleTime_);
    int now = int(owed_);
    // At 10 a second and dt 0.25, 2.5 are owed: 2 leave now and 0.5 waits. Those the maxParticles
    // cap refuses are dropped, not carried over.
    owed_ -= float(now);
    emit(now);
    cycleTime_ = end;
    if (t < cycle) return;
    if (!looping) {
      playing_ = false;
      return;
    }
    t -= cycle;
    cycleTime_ = 0;
    emit(burstCount);
  }
}

void ParticleSystem::onEnabled() {
  Engine::get().system<ParticleWorld>().add(this);
  if (playOnAwake) {
    Clear();
    // Play returns early on a playing system, so the flag is cleared to force a fresh start.
    playing_ = false;
    Play();
  }
}

void ParticleSystem::onDisabled() { Engine::get().system<ParticleWorld>().remove(this); }

void ParticleWorld::add(ParticleSystem* s) {
  // A system listed twice would be stepped twice a frame.
  for (const Ref<ParticleSystem>& r : systems_)
    if (r.get() == s) return;
  systems_.emplace_back(s);
}

void ParticleWorld::remove(ParticleSystem* s) {
  // Also drops references whose component is gone.
  std::erase_if(systems_, [s](const Ref<ParticleSystem>& r) { return !r.get() || r.get() == s; });
}

std::vector<ParticleSystem*> ParticleWorld::systems() const {
  std::vector<ParticleSystem*> out;
  for (const Ref<ParticleSystem>& r : systems_)
    if (ParticleSystem* s = r.get()) out.push_back(s);
  return out;
}

void ParticleWorld::afterFrame() {
  const float dt = float(Engine::get().clock().deltaTime());
  // Steps a copy of the list, so a change to systems_ cannot upset this loop.
  for (ParticleSystem* s : systems()) s->simulate(dt);
}

}  // namespace tw
