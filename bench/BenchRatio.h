// Helpers for benchmarks that report their cost as a ratio to a baseline measured in the same run.
#pragma once
#include <algorithm>
#include <chrono>
#include <vector>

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

// Cost per call of `f` over that of `g`: the median of `rounds` ratios of samples of `reps` calls each, taken
// in turn (f, g, f, g...), so a burst of load on a shared machine falls on both sides of a ratio and a few
// preempted samples cannot set the figure: single samples of a millisecond wander by a third here.
template <class F, class G>
double medianRatio(F&& f, G&& g, int reps, int rounds = 15) {
  std::vector<double> ratios;
  for (int r = 0; r < rounds; ++r) {
    const double a = nanosPerCall(f, reps);
    ratios.push_back(a / nanosPerCall(g, reps));
  }
  std::nth_element(ratios.begin(), ratios.begin() + rounds / 2, ratios.end());
  return ratios[size_t(rounds / 2)];
}

}  // namespace tw::bench
