#!/usr/bin/env bash
# Resident memory of Level_1 in a window against that of an empty scene, and their ratio: each run in a
# 1280x720 window under Xvfb with a fresh store (so the quality is the one a first run on this machine picks),
# sampled every quarter second for AFTER seconds (default 8) and read at the end, when loading is long over.
#   scripts/memory.sh [BUILD_DIR] [AFTER]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
after=${2:-8}
scripts/build-game.sh "$dir" >/dev/null
export SDL_AUDIODRIVER=dummy
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf '{"name": "Empty", "objects": []}\n' >"$tmp/Empty.json"

# resident SCENE: "RSS_KB PEAK_KB" of the game showing SCENE, from the last sample before it exits.
resident() {
  xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
    "$@" >/dev/null 2>&1 & pid=$!
    last="0 0"
    while kill -0 "$pid" 2>/dev/null; do
      s=$(awk "/^VmRSS/{r=\$2} /^VmHWM/{h=\$2} END{if (r) print r, h}" "/proc/$pid/status" 2>/dev/null || true)
      [ -n "$s" ] && last=$s
      sleep 0.25
    done
    echo "$last"' _ "$dir/tarnwick" --width 1280 --height 720 --store "$tmp/store.db" --fresh-store \
    --scene "$1" --screenshot "$tmp/shot.png" --after "$after"
}

read -r empty emptyPeak < <(resident "$tmp/Empty.json")
read -r level levelPeak < <(resident content/scenes/Level_1.json)
awk -v e="$empty" -v ep="$emptyPeak" -v l="$level" -v lp="$levelPeak" 'BEGIN {
  printf "empty scene: resident %.1f MB (peak %.1f MB)\n", e / 1024, ep / 1024
  printf "Level_1:     resident %.1f MB (peak %.1f MB)\n", l / 1024, lp / 1024
  printf "ratio: %.2f\n", l / e
}'
