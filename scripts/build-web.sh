#!/usr/bin/env bash
# Builds the game for the browser into build-web/: tarnwick.html (the page), .js (its loader), .wasm (the game),
# .data (content/), with the web app manifest, the icons and the offline worker beside them.
#   scripts/build-web.sh
# Installs what is missing first (Debian's emscripten and chromium, the browser test's npm driver), then builds
# the libraries for WebAssembly once into a cache (scripts/web-libs.sh). JOBS: parallel jobs, default 4.
# TW_WEB_ASYNCIFY=1 builds the ASYNCIFY main loop instead of the browser's frame callback (to compare them);
# BUILD_DIR (default build-web) is where it builds.
set -euo pipefail
cd "$(dirname "$0")/.."
export JOBS="${JOBS:-4}"
# tcl: SQLite's one-file source is generated with tclsh; dpkg-dev unpacks the source packages.
scripts/install-deps.sh emscripten chromium tcl dpkg-dev
if ! command -v npm >/dev/null; then scripts/install-deps.sh npm; fi
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # emcc's tools need Debian's node modules

libs="$(scripts/web-libs.sh)"
out="${BUILD_DIR:-build-web}"
emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTW_WEB_LIBS="$libs" \
  -DTW_WEB_ASYNCIFY="${TW_WEB_ASYNCIFY:-0}" >/dev/null
cmake --build "$out" -j "$JOBS" --target tarnwick

# The browser test's driver, from the committed lock file, once.
if [ ! -d web/test/node_modules/playwright-core ]; then
  (cd web/test && npm ci --no-audit --no-fund --loglevel=error)
fi
ls -l "$out"/tarnwick.{html,js,wasm,data}
