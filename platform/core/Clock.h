// The game clock: game time (scaled), real time, time scale, the fixed physics step and the frame count,
// plus the audio listener's volume and pause flag that FreezeWorld and ResumeWorld drive.
#pragma once
#include <cstdint>

namespace tw {

struct AudioListenerState {
  float volume = 1;     // 0 to 1, applied to the whole mix
  bool paused = false;  // sources stand still while set
};

class Clock {
 public:
  double time() const { return time_; }                 // game seconds since start, follows the time scale
  double deltaTime() const { return deltaTime_; }       // game seconds of this frame (the step inside physics)
  double realTime() const { return realTime_; }         // real seconds since start
  double realDeltaTime() const { return realDelta_; }   // real seconds of this frame
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  double fixedStep() const { return fixedStep_; }       // physics step, seconds; never scales. Default 0.02
  void setFixedStep(double s) { fixedStep_ = s > 1e-4 ? s : 1e-4; }
  uint64_t frameCount() const { return frames_; }
  // The number of the physics step running now (counted from 1 since start), 0 outside the physics phase: what
  // is laid out once for all the behaviours of one step is keyed by it.
  uint64_t physicsStep() const { return inPhysics_ ? physicsSteps_ : 0; }

  // The engine's frame loop drives these.
  void beginFrame(double realSeconds);
  // Whole physics steps the frame's game time holds (at most `maxSteps`; the rest is dropped).
  int takePhysicsSteps(int maxSteps);
  void setPhysicsDelta(bool inPhysics);
  void beginPhysicsStep() { ++physicsSteps_; }

 private:
  double time_ = 0, deltaTime_ = 0, frameDelta_ = 0;
  double realTime_ = 0, realDelta_ = 0;
  double accumulator_ = 0;
  float timeScale_ = 1;
  double fixedStep_ = 0.02;
  uint64_t frames_ = 0;
  uint64_t physicsSteps_ = 0;
  bool inPhysics_ = false;
};

// Time scale 0 and the listener muted and paused.
void FreezeWorld();
// Time scale 1 and the listener at full volume and running.
void ResumeWorld();

}  // namespace tw
