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
// frame of resumes walks memory in order instead of hopping over the heap. A step writes the wait it ends on
// straight into the engine's list entry, so the frame's walk over the list resumes what is due and nothing else.
#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>

namespace tw {

struct WaitSeconds { double seconds; };
struct WaitRealSeconds { double seconds; };
struct NextFrame {};

class TimedSequence {
 public:
  // None: waiting for nothing any more (ended or stopped), so never due.
  enum class WaitKind : std::uint8_t { None, Game, Real, Frame };
  // What a sequence waits for, kept in the engine's list beside its handle.
  struct Wait {
    double until = 0;  // on the clock of `kind`: game or real seconds, or the frame number; 0 is the next phase
    WaitKind kind = WaitKind::None;
  };
  // The wait of a sequence that ended or was stopped.
  static constexpr Wait kEnded{std::numeric_limits<double>::infinity(), WaitKind::None};
  struct promise_type {
    Wait* wait = nullptr;  // its entry in the engine's list, set before the first step

    TimedSequence get_return_object() { return TimedSequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // Its wait becomes None and the engine is told to release it.
    std::suspend_always final_suspend() noexcept;
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(WaitRealSeconds w);
    // Inline and cheap: 0 is reached in the next sequences phase (the engine makes it the next frame's for a
    // step run outside that phase).
    std::suspend_always await_transform(NextFrame) {
      *wait = {0, WaitKind::Frame};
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
