// ParticleSystem: the state of a particle effect, simulated on game time; the renderer draws `particles()`.
// A play lasts `duration` seconds, emitting `emissionRate` particles a second (plus `burstCount` at the start
// of each cycle); a looping system starts a new cycle at the end of each, a non-looping one stops emitting
// and is stopped once its last particle has died. Particles leave the object's position in world space,
// within a cone of `coneAngle` about its forward axis, at `startSpeed`, and live `startLifetime` seconds.
// Nothing moves while the world is frozen, and nothing while the object is inactive.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectRef.h"

namespace tw {

struct Particle {
  Vec3 position;  // world, wu
  Vec3 velocity;  // world, wu/s
  float age = 0;  // s since emission
};

class ParticleSystem : public Component {
  TW_CLASS(ParticleSystem, Component)
 public:
  float duration = 5;          // = 5; length of one cycle, s [Limit: > 0]
  bool looping = true;         // = true
  bool playOnAwake = true;     // = true; plays from the start when its object becomes active
  float emissionRate = 10;     // = 10 particles per second [Limit: >= 0]
  int burstCount = 0;          // = 0; particles emitted at once at the start of each cycle
  float startLifetime = 5;     // = 5 s [Limit: > 0]
  int maxParticles = 1000;     // = 1000; no emission beyond this many alive
  float startSpeed = 5;        // = 5 wu/s
  float startSize = 1;         // = 1 wu
  Color startColor{1, 1, 1, 1};
  float coneAngle = 25;        // = 25 degrees from the forward axis [Limit: 0..180]
  float gravityModifier = 0;   // = 0; share of the world's gravity (9.81 wu/s² down) pulling particles

  void Play();   // from the start of a cycle; a system already playing goes on
  void Stop();   // stops emitting; live particles play out
  void Clear();  // removes every live particle

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  int particleCount() const { return int(particles_.size()); }
  float time() const { return cycleTime_; }  // s into the current cycle
  const std::vector<Particle>& particles() const { return particles_; }

  void simulate(float dt);  // one step of `dt` game seconds
  void onEnabled() override;
  void onDisabled() override;

 private:
  void emit(int count);

  bool playing_ = false;
  float cycleTime_ = 0;
  float owed_ = 0;  // fraction of a particle the rate has built up
  std::vector<Particle> particles_;
};

// Steps every enabled particle system once a frame, after the frame updates; the renderer reads its list.
class ParticleWorld : public EngineSystem {
 public:
  void add(ParticleSystem* s);
  void remove(ParticleSystem* s);
  std::vector<ParticleSystem*> systems() const;
  void afterFrame() override;

 private:
  std::vector<Ref<ParticleSystem>> systems_;
};

}  // namespace tw
