#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it: a window where there is a display, the autopilot
# (headless, from the boot scene through every level variant) where there is none.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-game.sh build
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${SDL_VIDEODRIVER:-}" != offscreen ]; then
  # No display: the autopilot plays the game from the boot scene through every level variant, on a store of
  # its own so that a player's progress is left alone.
  export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
  exec build/tarnwick --autoplay --store "${TMPDIR:-/tmp}/tarnwick-autoplay.db" --fresh-store "$@"
fi
exec build/tarnwick "$@"
