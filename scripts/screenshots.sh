#!/usr/bin/env bash
# Takes the README's screenshots under Xvfb into docs/: the main menu, the rider screen, a level by day with the
# minimap, a level by night (both also upright, as a phone held that way), and the complete screen, which the
# autopilot plays the first level to reach.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-game.sh build
export SDL_AUDIODRIVER=dummy
store="$(mktemp -d)/shots.db"

# shot WIDTH HEIGHT FILE ARGS...: one picture at that window size.
shot() {
  local w=$1 h=$2 file=$3
  shift 3
  xvfb-run -a -s "-screen 0 ${w}x${h}x24" build/tarnwick --width "$w" --height "$h" --store "$store" \
    --screenshot "docs/$file" "$@" >/dev/null
  echo "docs/$file"
}
# level VARIANT: the stored level the level scene opens with, written through a one-line scenario.
level() {
  printf 'store set LevelUnlocked %s\n' "$1" >"${store%.db}.scenario"
  build/tarnwick --headless --scenario "${store%.db}.scenario" --store "$store" >/dev/null
}

shot 1920 1080 main-menu.png --fresh-store --scene content/scenes/MainMenu.json --after 2
shot 1920 1080 rider-screen.png --scene content/scenes/RiderSelection.json --after 2
level 1
shot 1920 1080 level-day.png --scene content/scenes/Level_1.json --after 9
shot 1080 1920 level-day-upright.png --scene content/scenes/Level_1.json --after 9
level 2
shot 1920 1080 level-night.png --scene content/scenes/Level_1.json --after 9
shot 1080 1920 level-night-upright.png --scene content/scenes/Level_1.json --after 9
shot 1920 1080 complete-screen.png --fresh-store --autoplay --variants 1
