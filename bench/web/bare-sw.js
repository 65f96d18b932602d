// The least service worker that keeps a page for offline play: it keeps the
// bare page and its files when installed, and answers for them from its
// cache; the sentence file goes to the network.
const FILES = ['bare-sw.html', 'pelmora.css', 'bare.js'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open('bare').then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));
self.addEventListener('fetch', (event) => {
  if (event.request.url.endsWith('/default.dat')) return;
  event.respondWith(caches.match(event.request).then((kept) => kept || fetch(event.request)));
});
