// Helpers for benchmarks that report their cost as a ratio to a baseline measured in the same run.
#pragma once
#include <chrono>

namespace tw::bench {

// Mean nanoseconds of one call of `f`, over `reps` calls after one warm-up call.
template <class F>
double nanosPerCall(F&& f, int reps) {
  f();
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < reps; ++i) f();
  auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(t1 - t0).count() / reps;
}

}  // namespace tw::bench
