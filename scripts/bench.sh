#!/usr/bin/env bash
# Builds the benchmarks without sanitizers (at most CMAKE_BUILD_PARALLEL_LEVEL jobs when that is set) and runs
# each; results are ratios to a baseline in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTW_TESTS=OFF -DTW_BENCH=ON >/dev/null
cmake --build build-bench ${CMAKE_BUILD_PARALLEL_LEVEL:+-j "$CMAKE_BUILD_PARALLEL_LEVEL"}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for b in build-bench/bench/*Bench; do
  [ -x "$b" ] && "$b" --benchmark_min_time=0.2
done
