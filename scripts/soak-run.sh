#!/usr/bin/env bash
# Soak run: CYCLES (1000 by default) boot -> main menu -> riders -> level -> goal -> complete -> menu cycles in one
# headless game, its resident memory sampled before them and ten times over the run (every 100 cycles of 1000);
# fails when any cycle's expectation fails or when memory grows more than 1 % over the second half (from the middle
# sample to the last). Each cycle ends by clearing the log's in-memory lines, which are kept for the checks up to
# their cap and would otherwise count as growth.
# Uses a build without sanitizers (BUILD), whose allocator does not hold freed memory back.
#   scripts/soak-run.sh [CYCLES]       BUILD=build (the game's own build) by default
set -euo pipefail
cd "$(dirname "$0")/.."
cycles=${1:-1000}
step=$(((cycles + 9) / 10))  # so the middle sample of a short run also comes after the first level is loaded
build=${BUILD:-build}
[ -x "$build/tarnwick" ] || scripts/build-game.sh "$build"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{
  echo "scene #0"
  echo "run 5.1"
  echo "expect scene MainMenu"
  echo "memory 0"
  for ((i = 1; i <= cycles; ++i)); do
    cat <<'CYCLE'
store set LevelUnlocked 0
scene RiderSelection
frames 1
click RiderCanvas/RiderScreen/SelectBtn
frames 2
expect scene LevelSelection
scene Level_1
frames 1
run 4.9
activate Levels/Level_0/Goal true
move Rider_Ranger 0 0.05 40
run 0.2
expect active LevelComplete true
call GameManager GameManager.OnMainMenu
frames 3
expect scene MainMenu
log clear
CYCLE
    if ((i % step == 0 || i == cycles)); then echo "memory $i"; fi
  done
} >"$work/soak.scenario"

started=$(date +%s)
set +e
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/tarnwick" --headless --store "$work/settings.db" --fresh-store \
  --scenario "$work/soak.scenario" >"$work/out.txt" 2>&1
code=$?
set -e
seconds=$(($(date +%s) - started))
grep -E '^memory |FAILED|malformed' "$work/out.txt" | head -40
tail -1 "$work/out.txt"
python3 - "$work/out.txt" "$code" "$cycles" "$seconds" <<'PY'
import re, sys
text, code, cycles, seconds = open(sys.argv[1]).read(), int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
samples = [(int(c), int(kb)) for c, kb in re.findall(r"^memory (\d+): resident (\d+) kB$", text, re.M)]
middle = min(samples, key=lambda s: abs(s[0] - cycles / 2))
last = samples[-1]
growth = 100.0 * (last[1] - middle[1]) / middle[1]
ok = code == 0 and growth <= 1.0
print("soak run: %d cycles in %s s, resident %d kB after cycle %d, %d kB after %d, %d kB after %d: %+.2f %% over the "
      "second half (limit 1 %%); %s" % (cycles, seconds, samples[0][1], samples[0][0], middle[1], middle[0], last[1], last[0],
                                          growth, "passed" if ok else "FAILED"))
sys.exit(0 if ok else 1)
PY
