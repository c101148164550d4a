#!/usr/bin/env bash
# The browser test: builds the browser target (scripts/build-web.sh), serves it on localhost and drives
# Debian's chromium headless through it (web/test/browser.test.mjs, node's test runner). Prints the sizes of
# what a phone downloads, raw and compressed. SHOTS=DIR keeps the screenshots it takes.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh >/dev/null
for f in build-web/tarnwick.wasm build-web/tarnwick.data build-web/tarnwick.js; do
  printf '# %-24s %9d bytes, %9d gzipped\n' "$f" "$(stat -c %s "$f")" "$(gzip -9 -c "$f" | wc -c)"
done
[ -n "${SHOTS:-}" ] && export SHOTS="$(realpath -m "$SHOTS")"
cd web/test
exec node --test --test-concurrency=1 browser.test.mjs
