// Keeps the page, its scripts and its WebAssembly for a visit without a
// network. The sentence file is always asked of the network first, so that
// an edited file is seen at once; its last copy serves only when offline.
'use strict';

// Changes with every build whose files differ: a new worker, a new cache.
const build = '@PELMORA_BUILD@';
const shell = `pelmora-${build}`;
const sentences = 'pelmora-sentences';
const shellFiles = [@PELMORA_SHELL_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(shell).then((cache) => cache.addAll(shellFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name !== shell && name !== sentences).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

async function sentenceFile(request) {
  const cache = await caches.open(sentences);
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put(request.url, response.clone());
    return response;
  } catch (error) {
    const kept = await cache.match(request.url);
    if (kept) return kept;
    throw error;
  }
}

async function shellFile(request) {
  const kept = await caches.match(request, { cacheName: shell, ignoreSearch: true });
  return kept || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== location.origin) return;
  if (url.pathname.endsWith('/default.dat')) {
    event.respondWith(sentenceFile(event.request));
  } else {
    event.respondWith(shellFile(event.request));
  }
});
