#!/usr/bin/env bash
# Builds the benchmarks without sanitizers and runs each; results are ratios to a baseline in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTW_TESTS=OFF -DTW_BENCH=ON >/dev/null
cmake --build build-bench
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for b in build-bench/bench/*Bench; do
  [ -x "$b" ] && "$b" --benchmark_min_time=0.2
done
