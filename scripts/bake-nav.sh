#!/usr/bin/env bash
# Bakes the nav data of every level variant into content/nav, so a level starts without running Recast: builds
# the game, clears content/nav, then loads Level_1 once per variant with --bake-nav, which writes each nav-mesh
# built into a file named by the key of its geometry and settings. Run it after changing a level's geometry
# (a level whose geometry has no file still starts: it builds at run time and says so in the log).
#   scripts/bake-nav.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
scripts/build-game.sh "$dir"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
variants=$(python3 -c 'import json, sys
scene = json.load(open("content/scenes/Level_1.json"))
def walk(objects):
    for o in objects:
        for c in o.get("components", []):
            if c.get("type") == "LevelManager": yield len(c["levels"])
        yield from walk(o.get("children", []))
print(max(walk(scene["objects"])))')
{
  for ((n = 0; n < variants; ++n)); do
    printf 'store set LevelUnlocked %d\nscene Level_1\nframes 1\n' "$n"
  done
} > "$work/bake.scenario"
rm -f content/nav/*.nav
mkdir -p content/nav
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$dir/tarnwick" --headless --fresh-store --store "$work/store.db" \
  --bake-nav content/nav --scenario "$work/bake.scenario" | grep -E "NavMeshSurface|passed" || true
ls content/nav
