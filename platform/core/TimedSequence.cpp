#include "platform/core/TimedSequence.h"

#include "platform/core/Engine.h"

namespace tw {

std::suspend_always TimedSequence::promise_type::await_transform(WaitSeconds w) {
  kind = WaitKind::Game;
  until = Engine::get().clock().time() + w.seconds;
  return {};
}

std::suspend_always TimedSequence::promise_type::await_transform(WaitRealSeconds w) {
  kind = WaitKind::Real;
  until = Engine::get().clock().realTime() + w.seconds;
  return {};
}

TimedSequence& TimedSequence::operator=(TimedSequence&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

TimedSequence::~TimedSequence() {
  if (h_) h_.destroy();
}

}  // namespace tw
