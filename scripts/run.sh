#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it: a window where there is a display,
# a headless run (the boot scene for 30 s of game time with no input, printing the log) where there is none.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTW_TESTS=OFF -DTW_BENCH=OFF >/dev/null
cmake --build build --target tarnwick
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${SDL_VIDEODRIVER:-}" != offscreen ]; then
  # No display: the autopilot plays the game from the boot scene through every level variant, on a store of
  # its own so that a player's progress is left alone.
  export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
  exec build/tarnwick --autoplay --store "${TMPDIR:-/tmp}/tarnwick-autoplay.db" --fresh-store "$@"
fi
exec build/tarnwick "$@"
