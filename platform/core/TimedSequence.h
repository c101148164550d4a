// TimedSequence: a C++20 coroutine owned by a behaviour, running in steps separated by waits.
//
//   TimedSequence Door::openSlowly() {
//     lamp->SetActive(true);          // runs inside startSequence()
//     co_await WaitSeconds{2};        // game time: stands still while the world is frozen
//     co_await WaitRealSeconds{1};    // real time
//     co_await NextFrame{};
//   }
//   startSequence(openSlowly());
//
// A sequence does nothing until started; started, it runs at once up to its first wait. Waits end in the
// sequences phase of a frame. The owner's disabling or destruction stops it (the frame is destroyed).
// Coroutine frames come from a pool of same-sized slots, so sequences started together sit side by side and a
// frame of resumes walks memory in order instead of hopping over the heap.
#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>

namespace tw {

struct WaitSeconds { double seconds; };
struct WaitRealSeconds { double seconds; };
struct NextFrame {};

class TimedSequence {
 public:
  enum class WaitKind { None, Game, Real, Frame };
  struct promise_type {
    WaitKind kind = WaitKind::None;
    double until = 0;  // game or real seconds; 0 for the next frame

    TimedSequence get_return_object() { return TimedSequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(WaitRealSeconds w);
    // Inline and cheap: the engine makes "the next frame" of it when the step returns.
    std::suspend_always await_transform(NextFrame) {
      kind = WaitKind::Frame;
      until = 0;
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  TimedSequence() = default;
  TimedSequence(TimedSequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  TimedSequence& operator=(TimedSequence&& o) noexcept;
  ~TimedSequence();
  explicit operator bool() const { return bool(h_); }
  // Hands the coroutine over (to the engine's sequence list).
  Handle release() { Handle h = h_; h_ = {}; return h; }

 private:
  explicit TimedSequence(Handle h) : h_(h) {}
  Handle h_;
};

}  // namespace tw
