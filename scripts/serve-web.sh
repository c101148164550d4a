#!/usr/bin/env bash
# Serves build-web/ (made by scripts/build-web.sh) on the local network, so a phone on the same network opens
# the game at the address printed. PORT (default 8080) and BIND (default 0.0.0.0, every interface) choose where.
# Browsers install the page and keep its offline copy only from a secure origin: localhost, or HTTPS.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build-web/tarnwick.html ] || { echo "No build-web/tarnwick.html: run scripts/build-web.sh first" >&2; exit 1; }
exec python3 web/serve.py build-web --port "${PORT:-8080}" --bind "${BIND:-0.0.0.0}"
