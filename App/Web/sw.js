// Keeps the game on the device: every file of a start is cached at installation, so later starts
// need no network; fonts for other scripts are kept once fetched. A new build has a new version
// and replaces the old cache.
'use strict';
const VERSION = '@VERSION@';
const CORE = @CORE@;
const CACHE = 'qarvel-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(CORE)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('qarvel-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // A start with development options in its address is still the same page.
    const navigation = request.mode === 'navigate';
    const hit = await cache.match(request, {ignoreSearch: navigation});
    if (hit) return hit;
    try {
      const answer = await fetch(request);
      if (answer.ok && url.pathname.includes('/fonts/')) cache.put(request, answer.clone());
      return answer;
    } catch (offline) {
      const page = navigation ? await cache.match('./') : null;
      if (page) return page;
      throw offline;
    }
  })());
});
