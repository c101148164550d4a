#!/usr/bin/env bash
# Resident memory of Level_1 in a window against that of an empty scene, and their ratio; and that of a scene of
# one camera and nothing else, the least any scene that draws a 3D picture costs at that quality: each run in a
# 1280x720 window under Xvfb with a fresh store (so the quality is the one a first run on this machine picks),
# sampled every quarter second for AFTER seconds (default 8) and read at the end, when loading is long over but
# before the closing screenshot, whose own buffers are no part of the scene; the median of RUNS runs (default 3)
# of each, since the software renderer's share varies from run to run.
#   scripts/memory.sh [BUILD_DIR] [AFTER] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
after=${2:-8}
runs=${3:-3}
scripts/build-game.sh "$dir" >/dev/null
export SDL_AUDIODRIVER=dummy
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf '{"name": "Empty", "objects": []}\n' >"$tmp/Empty.json"
printf '{"name": "Camera", "objects": [{"name": "Main Camera", "components": [{"type": "Camera"}]}]}\n' >"$tmp/Camera.json"

# resident SCENE: "RSS_KB PEAK_KB" of the game showing SCENE, from the last sample before AFTER seconds (the game
# takes its screenshot AFTER seconds after it has started, so later still).
resident() {
  local until_ms
  until_ms=$(awk -v a="$after" 'BEGIN { print int(a * 1000) }')
  xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
    until_ms=$1; log=$2; shift 2
    start=$(date +%s%3N)
    "$@" >"$log" 2>&1 & pid=$!
    last="0 0"
    while kill -0 "$pid" 2>/dev/null; do
      s=$(awk "/^VmRSS/{r=\$2} /^VmHWM/{h=\$2} END{if (r) print r, h}" "/proc/$pid/status" 2>/dev/null || true)
      [ -n "$s" ] && [ $(($(date +%s%3N) - start)) -lt "$until_ms" ] && last=$s
      sleep 0.25
    done
    echo "$last"' _ "$until_ms" "$tmp/log" "$dir/tarnwick" --width 1280 --height 720 --store "$tmp/store.db" --fresh-store \
    --scene "$1" --screenshot "$tmp/shot.png" --after "$after"
}

# median SCENE: the median resident and peak kB of RUNS runs.
median() {
  for _ in $(seq "$runs"); do resident "$1"; done | sort -n | awk '{r[NR] = $1; p[NR] = $2} END {m = int((NR + 1) / 2); print r[m], p[m]}'
}

read -r empty emptyPeak < <(median "$tmp/Empty.json")
read -r camera cameraPeak < <(median "$tmp/Camera.json")
read -r level levelPeak < <(median content/scenes/Level_1.json)
quality=$(sed -n 's/^Quality: .* starts at level \([0-9]\).*/\1/p' "$tmp/log" | head -1)
awk -v e="$empty" -v ep="$emptyPeak" -v c="$camera" -v cp="$cameraPeak" -v l="$level" -v lp="$levelPeak" -v n="$runs" -v q="${quality:-?}" 'BEGIN {
  printf "quality level %s (a first run on this machine)\n", q
  printf "empty scene: resident %.1f MB (peak %.1f MB), median of %d runs\n", e / 1024, ep / 1024, n
  printf "one camera:  resident %.1f MB (peak %.1f MB), median of %d runs, ratio %.2f\n", c / 1024, cp / 1024, n, c / e
  printf "Level_1:     resident %.1f MB (peak %.1f MB), median of %d runs\n", l / 1024, lp / 1024, n
  printf "ratio: %.2f\n", l / e
}'
