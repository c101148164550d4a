#include "platform/core/Clock.h"

#include "platform/core/Engine.h"

namespace tw {

void Clock::beginFrame(double realSeconds) {
  realDelta_ = realSeconds;
  realTime_ += realSeconds;
  frameDelta_ = realSeconds * timeScale_;
  deltaTime_ = frameDelta_;
  time_ += frameDelta_;
  accumulator_ += frameDelta_;
  ++frames_;
}

int Clock::takePhysicsSteps(int maxSteps) {
  // A tiny tolerance keeps a 0.02 s step from slipping a frame through rounding.
  int steps = 0;
  while (accumulator_ + 1e-9 >= fixedStep_ && steps < maxSteps) {
    accumulator_ -= fixedStep_;
    ++steps;
  }
  // Drops a backlog instead of carrying it over: with 0.02 s steps, a limit of 5 and 0.25 s saved,
  // five steps leave 0.15 s, which is cleared. A remainder of one step or less is kept.
  if (steps == maxSteps && accumulator_ > fixedStep_) accumulator_ = 0;
  return steps;
}

void Clock::setPhysicsDelta(bool inPhysics) {
  deltaTime_ = inPhysics ? fixedStep_ : frameDelta_;
  inPhysics_ = inPhysics;
}

void FreezeWorld() {
  Engine& e = Engine::get();
  e.clock().setTimeScale(0);
  e.listener().volume = 0;
  e.listener().paused = true;
}

void ResumeWorld() {
  Engine& e = Engine::get();
  e.clock().setTimeScale(1);
  e.listener().volume = 1;
  e.listener().paused = false;
}

}  // namespace tw
