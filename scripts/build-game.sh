#!/usr/bin/env bash
# Installs what is missing and builds the game alone, optimised and without sanitizers, into DIR (build), with
# at most CMAKE_BUILD_PARALLEL_LEVEL jobs when that is set (ninja's own choice otherwise).
#   scripts/build-game.sh [DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
scripts/install-deps.sh
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTW_TESTS=OFF -DTW_BENCH=OFF >/dev/null
cmake --build "$dir" --target tarnwick ${CMAKE_BUILD_PARALLEL_LEVEL:+-j "$CMAKE_BUILD_PARALLEL_LEVEL"}
