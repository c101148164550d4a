#!/usr/bin/env python3
# Serves the browser build's folder over HTTP with the types a browser needs (.wasm, .webmanifest) and no
# caching of stale builds, printing the addresses to open. Standard library only.
#   python3 web/serve.py DIR [--port N (default 8080; 0 picks a free one)] [--bind ADDRESS (default 0.0.0.0)]
import argparse
import functools
import http.server
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
                      '.data': 'application/octet-stream', '.js': 'text/javascript'}

    def end_headers(self):
        # The service worker keeps the offline copy; the browser's own cache must not hide a new build.
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, format, *args):
        pass


def local_addresses():
    """This machine's addresses that a phone on the same network can reach (best effort)."""
    found = set()
    try:
        for info in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET):
            found.add(info[4][0])
    except OSError:
        pass
    return sorted(a for a in found if not a.startswith('127.'))


def main():
    ap = argparse.ArgumentParser(description='Serve the browser build.')
    ap.add_argument('dir')
    ap.add_argument('--port', type=int, default=8080)
    ap.add_argument('--bind', default='0.0.0.0')
    a = ap.parse_args()
    handler = functools.partial(Handler, directory=a.dir)
    server = http.server.ThreadingHTTPServer((a.bind, a.port), handler)
    port = server.server_address[1]
    shown = ['127.0.0.1'] + (local_addresses() if a.bind == '0.0.0.0' else []) if a.bind in ('0.0.0.0', '127.0.0.1') else [a.bind]
    for host in shown:
        print(f'Serving {a.dir} on http://{host}:{port}/tarnwick.html', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    sys.exit(0)


if __name__ == '__main__':
    main()
