#!/usr/bin/env bash
# Kill run: KILLS SIGKILLs (1000 by default) of the game while a scene writes the settings store every frame and
# the engine commits at each frame's end (tests/fixtures/store_frame_counter.json). After each kill the store
# must open, pass SQLite's integrity check, and hold every write acknowledged one frame or more before the kill:
# a printed "stored N" means frame N - 1 was committed, so the count must be N - 1 or N, and its text the same
# frame's. Each start must also open the store with no complaint and go on from the stored count: its first
# "stored N" must be the count the store held after the kill before + 1, so a start that lost commits (a log
# deleted or not replayed) is caught. The check opens the store read-only (a "mode=ro" URI), so it never folds
# the log into the file itself. Uses a build without sanitizers (BUILD).
#   scripts/kill-run.sh [KILLS]        BUILD=build (the game's own build) by default
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-1000}
build=${BUILD:-build}
[ -x "$build/tarnwick" ] || scripts/build-game.sh "$build"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$build/tarnwick" "$work" "$kills" <<'PY'
import os, random, signal, sqlite3, subprocess, sys, time
exe, work, kills = sys.argv[1], sys.argv[2], int(sys.argv[3])
store, out_path = os.path.join(work, "settings.db"), os.path.join(work, "out.txt")
env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
command = [exe, "--headless", "--store", store, "--scene", "tests/fixtures/store_frame_counter.json",
           "--seconds", "1000000", "--fps", "60"]
rng = random.Random(20261224)
faults, frames, held = [], 0, 0  # held: the count the store held after the last kill (0: a fresh store)
for kill in range(1, kills + 1):
    with open(out_path, "wb") as out:
        game = subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT, env=env)
        started = time.time()
        while b"stored " not in open(out_path, "rb").read(4096) and time.time() - started < 30 and game.poll() is None:
            time.sleep(0.005)
        time.sleep(rng.uniform(0, 0.25))
        game.send_signal(signal.SIGKILL)
        game.wait()
    text = open(out_path, "rb").read().decode(errors="replace")
    lines = text.split("\n")[:-1]  # the last piece has no newline: cut off by the kill
    stored = [int(l.split()[1]) for l in lines if l.startswith("stored ")]
    complaints = [l for l in lines if "settings store" in l]
    if not stored or complaints:
        faults.append("kill %d: the game %s" % (kill, "complained: " + complaints[0] if complaints else "wrote nothing"))
        continue
    last = stored[-1]
    if stored[0] != held + 1:
        faults.append("kill %d: the start went on from %d, but the store held %d" % (kill, stored[0] - 1, held))
    try:
        db = sqlite3.connect("file:%s?mode=ro" % store, uri=True)
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        rows = dict(db.execute("SELECT key, value FROM settings"))
        db.close()
    except sqlite3.Error as e:
        faults.append("kill %d: the store does not open: %s" % (kill, e))
        continue
    count, words = rows.get("FrameCount"), rows.get("FrameCount.Text")
    if verdict != "ok":
        faults.append("kill %d: integrity check: %s" % (kill, verdict))
    elif count is None or count < last - 1:
        faults.append("kill %d: \"stored %d\" was printed, so %d was committed, but the store holds %s" % (kill, last, last - 1, count))
    elif count > last or words != "frame %d" % count:
        faults.append("kill %d: the store holds %s with \"%s\" after \"stored %d\"" % (kill, count, words, last))
    held = count if isinstance(count, int) else 0
    frames += len(stored)
    if kill % 100 == 0:
        print("%d kills, %d frames written, %d faults" % (kill, frames, len(faults)), flush=True)
for f in faults[:20]:
    print(f)
print("kill run: %d kills, %d frames written, last count %s; %d passed, %d failed" %
      (kills, frames, count if faults == [] else "-", kills - len(faults), len(faults)))
sys.exit(1 if faults else 0)
PY
