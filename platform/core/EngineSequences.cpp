// The engine's timed sequences: starting and stopping them, and resuming those whose waits are over each frame.
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"

namespace tw {

void Engine::startSequence(Behaviour& owner, TimedSequence sequence) {
  const Component& c = owner;
  if (!c.created_ || !c.enabled_ || !c.object().activeInHierarchy()) {
    // Nothing would stop it: its owner's disabling has been and gone.
    reportOnce("sequence-inactive:" + c.object().path() + ":" + c.classInfo().name,
               "TimedSequence: " + c.object().path() + " " + c.classInfo().name +
                   " is disabled or inactive; the sequence it started does not run");
    return;
  }
  TimedSequence::Handle h = sequence.release();
  if (!h) return;
  const bool moves = sequences_.size() == sequences_.capacity();
  sequences_.push_back({{}, h, owner.id()});
  if (moves) repointSequenceWaits();
  else h.promise().wait = &sequences_.back().wait;
  const size_t index = sequences_.size() - 1;
  ++stepsRunning_;
  h.resume();
  --stepsRunning_;
  // Outside the sequences phase "the next frame" is not the next phase when this frame's is still to come.
  TimedSequence::Wait& wait = sequences_[index].wait;
  if (wait.kind == TimedSequence::WaitKind::Frame) wait.until = double(clock_.frameCount() + 1);
  releaseEndedSequences();
}

void Engine::stopSequences(ComponentId owner) {
  for (RunningSequence& s : sequences_) {
    if (!(s.owner == owner)) continue;
    TimedSequence::promise_type& p = s.handle.promise();
    if (p.wait != &s.wait) continue;  // stopped already
    s.wait = TimedSequence::kEnded;
    p.wait = &stoppedWait_;  // a step of it still running can no longer make it due
    sequencesEnded_ = true;
  }
  releaseEndedSequences();
}

void Engine::repointSequenceWaits() {
  for (RunningSequence& s : sequences_) {
    TimedSequence::promise_type& p = s.handle.promise();
    if (p.wait != &stoppedWait_) p.wait = &s.wait;
  }
}

void Engine::releaseEndedSequences() {
  if (!sequencesEnded_ || stepsRunning_ > 0) return;
  sequencesEnded_ = false;
  std::vector<TimedSequence::Handle> ended;
  size_t out = 0;
  for (size_t i = 0; i < sequences_.size(); ++i) {
    RunningSequence& s = sequences_[i];
    if (s.wait.kind == TimedSequence::WaitKind::None) {
      ended.push_back(s.handle);
    } else if (out++ != i) {
      sequences_[out - 1] = s;
      s.handle.promise().wait = &sequences_[out - 1].wait;
    }
  }
  sequences_.resize(out);
  // After the list is whole again: a destroyed frame's locals may start or stop sequences.
  for (TimedSequence::Handle h : ended) h.destroy();
}

void Engine::runSequences() {
  // Each wait's clock, read once: telling "not yet" is then one comparison on the list. None is never due (its
  // clock stands before any wait, and an ended wait is until forever); nor is a wait until NaN.
  using Kind = TimedSequence::WaitKind;
  double now[4] = {};
  now[int(Kind::None)] = -HUGE_VAL;
  now[int(Kind::Game)] = clock_.time() + 1e-9;
  now[int(Kind::Real)] = clock_.realTime() + 1e-9;
  now[int(Kind::Frame)] = double(clock_.frameCount());
  // A step may start sequences and grow (move) the list: by index, and those started wait for the next phase.
  // Stops during the phase only mark entries; their frames go when the walk is over.
  const size_t n = sequences_.size();
  auto step = [&](size_t i) {
    const RunningSequence& s = sequences_[i];
    if (!(now[int(s.wait.kind)] >= s.wait.until)) return;  // a NaN wait never ends
    TimedSequence::Handle handle = s.handle;  // resume() is not const in every C++ library
    handle.resume();
  };
  ++stepsRunning_;
  // Frames a few places ahead, so the resume's jump does not wait on memory; the last few apart, unguarded.
  constexpr size_t kAhead = 4;
  size_t i = 0;
  for (; i + kAhead < n; ++i) {
    __builtin_prefetch(sequences_[i + kAhead].handle.address());
    step(i);
  }
  for (; i < n; ++i) step(i);
  --stepsRunning_;
  releaseEndedSequences();
}

}  // namespace tw
