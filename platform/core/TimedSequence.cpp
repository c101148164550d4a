// TimedSequence: its waits, and where its coroutine frames live.
#include "platform/core/TimedSequence.h"

#include "platform/core/Engine.h"
#include "platform/core/SlotPool.h"

namespace tw {

// The engine's frame lists stay compact because every coroutine frame is taken here rather than by
// the global operator new.
void* TimedSequence::promise_type::operator new(std::size_t size) { return slots::takeObject(size); }

// The size must be the one operator new got, since it picks the pool's size class.
void TimedSequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  slots::giveObject(frame, size);
}

std::suspend_always TimedSequence::promise_type::await_transform(WaitSeconds w) {
  *wait = {Engine::get().clock().time() + w.seconds, WaitKind::Game};
  return {};
}

std::suspend_always TimedSequence::promise_type::await_transform(WaitRealSeconds w) {
  *wait = {Engine::get().clock().realTime() + w.seconds, WaitKind::Real};
  return {};
}

std::suspend_always TimedSequence::promise_type::final_suspend() noexcept {
  *wait = kEnded;
  Engine::get().sequenceEnded();
  return {};
}

TimedSequence& TimedSequence::operator=(TimedSequence&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    // Emptied, or both objects would destroy the same coroutine.
    o.h_ = {};
  }
  return *this;
}

TimedSequence::~TimedSequence() {
  if (h_) h_.destroy();
}

}  // namespace tw
