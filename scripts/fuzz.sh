#!/usr/bin/env bash
# Fuzzes everything the game reads from outside with libFuzzer: scene files (built and brought to life, so their
# models, meshes and colliders read their files), templates, assets, the build list, baked nav data, scenario
# scripts, the settings store's file (opened again to check what was written), models, pictures, fonts and sounds.
# Builds the targets with clang in build-fuzz/, seeds them from
# content/ and the test fixtures, runs each for RUNS executions (at most JOBS targets at once) and fails on any
# finding; every crashing input is left in build-fuzz/findings/ to be added to the unit tests' regression table.
#   scripts/fuzz.sh [RUNS]        RUNS = 1000000 by default; JOBS=4, TARGETS="scene store ..." and SECONDS_EACH
#                                 (a time limit per target, none by default) may be set
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-1000000}
jobs=${JOBS:-4}
targets=${TARGETS:-scene template store asset build_list scenario nav_bake model picture font sound}
seconds=${SECONDS_EACH:-0}

# libFuzzer and clang's sanitizer runtimes and headers are in libclang-rt-dev, which clang only recommends.
scripts/install-deps.sh clang libclang-rt-dev
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTW_FUZZ=ON -DTW_TESTS=OFF -DTW_BENCH=OFF >/dev/null
cmake --build build-fuzz -j4

out=build-fuzz/run
rm -rf "$out/seeds"
mkdir -p "$out/seeds" build-fuzz/findings
# Seeds: every content file and fixture of each kind; scenes are also split one root object per file, so the
# seeds stay small and every component class is near the start of one.
python3 - "$out/seeds" <<'PY'
import glob, json, os, sqlite3, sys
seeds = sys.argv[1]
def put(kind, name, data):
    os.makedirs(os.path.join(seeds, kind), exist_ok=True)
    with open(os.path.join(seeds, kind, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())
scenes = glob.glob("content/scenes/*.json") + glob.glob("tests/fixtures/*.json") + glob.glob("tests/scenarios/fixtures/*.json")
for path in scenes:
    text = open(path, encoding="utf-8").read()
    put("scene", os.path.basename(path), text)
    try:
        doc = json.loads(text)
    except ValueError:
        continue
    for i, obj in enumerate(doc.get("objects", []) if isinstance(doc, dict) else []):
        put("scene", "%s-%d.json" % (os.path.basename(path), i), json.dumps({"name": doc.get("name", "S"), "objects": [obj]}))
        put("template", "%s-%d.json" % (os.path.basename(path), i), json.dumps(obj))
for path in glob.glob("content/templates/*.json"):
    put("template", os.path.basename(path), open(path, "rb").read())
for path in glob.glob("content/assets/*.json"):
    put("asset", os.path.basename(path), open(path, "rb").read())
put("build_list", "build.json", open("content/build.json", "rb").read())
# Baked nav files without their closing checksum, which the target adds.
for path in glob.glob("content/nav/*.nav"):
    put("nav_bake", os.path.basename(path), open(path, "rb").read()[:-8])
for path in glob.glob("tests/scenarios/*.scenario"):
    put("scenario", os.path.basename(path), open(path, "rb").read())
# Stores: the game's own shape with both kinds of value, an empty file, and somebody else's database.
def db(name, statements):
    path = os.path.join(seeds, "store", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    con = sqlite3.connect(path)
    for s in statements:
        con.execute(s)
    con.commit()
    con.close()
db("settings.db", ["CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
                   "INSERT INTO settings VALUES ('TotalCash', 1500)", "INSERT INTO settings VALUES ('Rider', 'Scout')"])
db("other.db", ["CREATE TABLE t (a, b)", "INSERT INTO t VALUES (1, 2)"])
put("store", "empty", b"")
# Models, pictures and sounds: the game's own that fit a seed, and the hostile shapes the readers must refuse.
import struct, zlib
for path in glob.glob("content/models/*.glb"):
    if os.path.getsize(path) <= 65536:
        put("model", os.path.basename(path), open(path, "rb").read())
for path in glob.glob("content/pictures/*.png"):
    put("picture", os.path.basename(path), open(path, "rb").read())
def png(width, height, rows=b""):
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
put("picture", "huge.png", png(16000, 16000, b"\0" * 1000))
put("picture", "tiny.png", png(1, 1, b"\0\0\0\0\0"))
put("picture", "wrong-magic.png", b"\x89PNX" + png(1, 1)[5:])
for path in glob.glob("content/sounds/*.wav"):
    if os.path.getsize(path) <= 16384:
        put("sound", os.path.basename(path), open(path, "rb").read())
fmt = struct.pack("<HHIIHH", 1, 1, 22050, 44100, 2, 16)
put("sound", "claims-4gb.wav", b"RIFF" + struct.pack("<I", 36 + 8) + b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt +
    b"data" + struct.pack("<I", 0xFFFFFFF0) + b"\0" * 8)
# Fonts: a small whole TrueType font (a square, a composite of it, a character map), a cut game font.
def table_file(tables):
    head = struct.pack(">IHHHH", 0x00010000, len(tables), 0, 0, 0)
    at, records, body = 12 + 16 * len(tables), b"", b""
    for tag in sorted(tables):
        data = tables[tag]
        records += tag + struct.pack(">III", 0, at + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    return head + records + body
square = struct.pack(">hhhhhH", 1, 100, 0, 500, 700, 3) + struct.pack(">H", 0) + b"\x01" * 4 + \
    struct.pack(">hhhh", 100, 400, 0, -400) + struct.pack(">hhhh", 0, 0, 700, 0)
square += b"\0" * (-len(square) % 4)
composite = struct.pack(">hhhhh", -1, 150, 0, 550, 700) + struct.pack(">HHhh", 3, 1, 50, 0)
cmap4 = struct.pack(">HHHHHHH", 4, 40, 0, 6, 4, 1, 2) + struct.pack(">HHH", 0x41, 0x42, 0xFFFF) + b"\0\0" + \
    struct.pack(">HHH", 0x41, 0x42, 0xFFFF) + struct.pack(">hhh", 1 - 0x41, 2 - 0x42, 1) + struct.pack(">HHH", 0, 0, 0)
font = table_file({
    b"head": struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0, 0, 0x5F0F3CF5, 0, 1000, 0, 0, 0, 0, 600, 700, 0, 8, 2, 1, 0),
    b"hhea": struct.pack(">Ihhhhhhhhhhhhhhhh", 0x00010000, 800, -200, 0, 600, 0, 0, 550, 1, 0, 0, 0, 0, 0, 0, 0, 3),
    b"maxp": struct.pack(">IH", 0x00005000, 3),
    b"hmtx": struct.pack(">HhHhHh", 600, 0, 600, 100, 600, 150),
    b"loca": struct.pack(">IIII", 0, 0, len(square), len(square) + len(composite)),
    b"glyf": square + composite,
    b"cmap": struct.pack(">HHHHI", 0, 1, 3, 1, 12) + cmap4,
})
put("font", "small.ttf", font)
put("font", "cut.ttf", open("content/fonts/DejaVuSans.ttf", "rb").read()[:4096])
PY

run_one() {
  local t=$1 runs=$2 out=$3 seconds=$4
  mkdir -p "$out/corpus/$t"
  # Inputs small enough to run fast: the limits still hold every seed's start and each kind's faults.
  local limit=4096
  [ "$t" = scenario ] && limit=1024
  [ "$t" = store ] && limit=16384
  [ "$t" = nav_bake ] && limit=131072
  [ "$t" = model ] && limit=65536
  [ "$t" = picture ] || [ "$t" = sound ] && limit=16384
  # The store target writes its file in memory (TMPDIR=/dev/shm): a file system's fsync would be most of each run.
  # Leaks are looked for once, as each target exits: looking after every input that leaves memory behind (a
  # cache filling, a log line kept) would spend most of the run scanning the heap.
  TMPDIR=/dev/shm ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build-fuzz/fuzz/fuzz_$t" -runs="$runs" -max_total_time="$seconds" -max_len="$limit" -timeout=10 -detect_leaks=0 \
    -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/findings/$t-" "$out/corpus/$t" "$out/seeds/$t" >"$out/$t.log" 2>&1
  echo "$t exit $?" >"$out/$t.status"
}
export -f run_one
rm -f "$out"/*.status
printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'run_one {} '"$runs"' '"$out"' '"$seconds"

failed=0
printf '%-11s %12s %9s %s\n' target executions seconds result
for t in $targets; do
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$t.log" | grep -o '[0-9]*$' || echo 0)
  secs=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$out/$t.log" | grep -o 'in [0-9]*' | grep -o '[0-9]*' || echo "?")
  result=ok
  [ "${execs:-0}" -lt "$runs" ] && result="no finding, stopped by the time limit before $runs"
  if ! grep -q "exit 0" "$out/$t.status"; then result="FINDING (see $out/$t.log)"; failed=1; fi
  printf '%-11s %12s %9s %s\n' "$t" "${execs:-0}" "${secs:-?}" "$result"
done
exit $failed
