// The offline copy of the game: every file of the page is cached when the worker installs, and served from the
// cache, network first, so a new build is picked up online and the last one still starts offline.
// The build writes the files' version into VERSION so that a new build replaces the old cache.
const VERSION = '@TW_WEB_VERSION@';
const CACHE = 'tarnwick-' + VERSION;
const FILES = ['tarnwick.html', 'tarnwick.js', 'tarnwick.wasm', 'tarnwick.data', 'manifest.webmanifest',
               'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('tarnwick-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(fetch(event.request)
    .then((response) => {
      if (response.ok && new URL(event.request.url).origin === self.location.origin) {
        const copy = response.clone();
        caches.open(CACHE).then((cache) => cache.put(event.request, copy));
      }
      return response;
    })
    .catch(() => caches.match(event.request, {ignoreSearch: true})));
});
