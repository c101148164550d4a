#!/usr/bin/env bash
# Installs what is missing and builds the game alone, optimised and without sanitizers, into DIR (build).
#   scripts/build-game.sh [DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
scripts/install-deps.sh
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTW_TESTS=OFF -DTW_BENCH=OFF >/dev/null
cmake --build "$dir" --target tarnwick
