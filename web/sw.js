// Keeps one build of the page, its scripts and its WebAssembly for a visit
// without a network, and the last sentence file the page read. The sentence
// file is always asked of the network, so that an edited file is seen at
// once; the page plays its kept copy only when the host cannot give it.
'use strict';

// This build's files, each with the SHA-256 of its content (made when the
// page was built): a file of another build is never kept with them.
const build = '@PELMORA_BUILD@';
const shellFiles = {@PELMORA_SHELL_FILES@};

// Every cache of this worker is named after its folder: quizzes in two
// folders of one host, and the host's other programs, keep their own.
const folder = new URL('./', self.location).href;
const ours = `pelmora ${folder} `;
const shell = `${ours}build ${build}`;
const sentences = `${ours}sentences`;
const sentenceFile = new URL('default.dat', folder).href;
// The time a kept sentence file was read, for the page to tell the player;
// the page knows the copy by it.
const keptHeader = 'X-Pelmora-Kept';

// What a quiz needs to play; the other files are kept when the host has
// them, and the check page's program once that page is used.
const needed = ['index.html', 'pelmora.wasm'];
const checkProgram = ['pelmora-check.wasm'];

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// The file `name` of this build, kept with its type, from `response` when
// it is that file (null when not).
async function ifThisBuilds(name, response) {
  if (!response?.ok) return null;
  const bytes = await response.arrayBuffer();
  if (await sha256(bytes) !== shellFiles[name]) return null;
  return new Response(bytes, { headers: { 'Content-Type': response.headers.get('Content-Type') ?? '' } });
}

// The builds before this one that this folder keeps.
async function earlierBuilds() {
  const names = (await caches.keys()).filter((name) => name.startsWith(`${ours}build `) && name !== shell);
  return Promise.all(names.map((name) => caches.open(name)));
}

// A file of this build: from a build before when that kept the same file,
// else from the browser's HTTP cache when it holds this build's file (the
// page has just loaded it), else from the host itself, past that cache,
// which may still hold another build's file under the same name.
async function fetchShellFile(name, earlier) {
  const url = new URL(name, folder);
  for (const cache of earlier) {
    const kept = await ifThisBuilds(name, await cache.match(url));
    if (kept) return kept;
  }
  const cached = await ifThisBuilds(name, await fetch(url, { cache: 'force-cache' }).catch(() => null));
  if (cached) return cached;
  const response = await fetch(url, { cache: 'reload' });
  if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
  const fetched = await ifThisBuilds(name, response);
  if (!fetched) throw new Error(`${name} is not the file of build ${build}`);
  return fetched;
}

// All that playing needs, or nothing: a failed install leaves the build
// before it playing, and the browser tries again at a later visit. A file
// that playing does not need is skipped when the host does not send it;
// the check page's program is kept when a build before kept it.
async function keepBuild() {
  const earlier = await earlierBuilds();
  const cache = await caches.open(shell);
  const keep = async (name) => cache.put(new URL(name, folder), await fetchShellFile(name, earlier));
  try {
    await Promise.all(needed.map(keep));
    const checkUsed = (await Promise.all(earlier.map((old) => old.match(new URL(checkProgram[0], folder))))).some(Boolean);
    const others = Object.keys(shellFiles).filter((name) => !needed.includes(name) && (checkUsed || !checkProgram.includes(name)));
    await Promise.all(others.map((name) => keep(name).catch((error) => {
      console.warn(`ペルモラ: ${name} is not kept for offline play (${error.message})`);
    })));
    // The folder's own address is its index.html.
    await cache.put(folder, (await cache.match(new URL('index.html', folder))).clone());
  } catch (error) {
    await caches.delete(shell);
    throw error;
  }
}

// The check page's program, once that page is used.
async function keepCheckProgram() {
  const cache = await caches.open(shell);
  await Promise.all(checkProgram.map(async (name) => cache.put(new URL(name, folder), await fetchShellFile(name, []))));
}

// Before caches were named after their folder, a build kept its files in
// "pelmora-<build>" and the sentence file in "pelmora-sentences", by
// address: the entries of this folder were this worker's and go; another
// folder's stay.
async function forgetUnnamed() {
  for (const name of await caches.keys()) {
    if (!/^pelmora-([0-9a-f]{16}|sentences)$/.test(name)) continue;
    const cache = await caches.open(name);
    const entries = await cache.keys();
    const here = entries.filter((request) => request.url.slice(0, request.url.lastIndexOf('/') + 1) === folder);
    await Promise.all(here.map((request) => cache.delete(request)));
    if (here.length === entries.length) await caches.delete(name);
  }
}

// A build waits to take over until a page of the build before tells it to,
// once that page has all its files; a folder whose pages cannot tell it,
// because none of its builds is kept under the folder's name yet, it takes
// over at once.
// Where the browser routes requests by itself (Chromium), this build's files
// come straight from its cache, and the sentence file from the network; when
// the network fails, the page takes the kept copy itself. A repeat visit
// neither waits for the worker nor starts it.
const patternText = (text) => text.replace(/[\\:*(){}+?]/g, '\\$&');
const route = (url, source) => ({
  condition: { urlPattern: { pathname: patternText(new URL(url).pathname), search: '' }, requestMethod: 'GET' },
  source,
});
function addRoutes(event) {
  const files = [folder, ...Object.keys(shellFiles).map((name) => new URL(name, folder).href)];
  return event.addRoutes([
    ...files.map((url) => route(url, { cacheName: shell })),
    route(sentenceFile, 'network'),
  ]);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    // Without routes the fetch handler below serves the same files.
    await (event.addRoutes ? addRoutes(event) : null)?.catch(() => {});
    await keepBuild();
    const names = await caches.keys();
    if (!names.some((name) => name.startsWith(`${ours}build `) && name !== shell)) await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((name) => name.startsWith(ours) && name !== shell && name !== sentences)
      .map((name) => caches.delete(name)));
    await forgetUnnamed();
    await self.clients.claim();
  })());
});

// The sentence file as the page read it from the network, with the time it
// was read: only the page tells a sentence file from, say, a login page a
// network sent instead, and only what it has read is kept.
async function keep(bytes, type) {
  const cache = await caches.open(sentences);
  await cache.put(sentenceFile, new Response(bytes, { headers: { 'Content-Type': type, [keptHeader]: new Date().toISOString() } }));
}

// From a page of this folder: "take over" once that page has all its files
// (a new build then serves the next load), "keep check page" from the check
// page, or the sentence file it read.
self.addEventListener('message', (event) => {
  if (!event.source?.url?.startsWith(folder)) return;
  if (event.data === 'take over') {
    event.waitUntil(self.skipWaiting());
  } else if (event.data === 'keep check page') {
    event.waitUntil(keepCheckProgram());
  } else if (event.data?.sentences instanceof ArrayBuffer) {
    event.waitUntil(keep(event.data.sentences, String(event.data.type ?? '')));
  }
});

async function shellFile(request) {
  const kept = await caches.match(request, { cacheName: shell, ignoreSearch: true });
  return kept || fetch(request);
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  // The sentence file goes to the network: the page takes the kept copy
  // itself when the host cannot give the file.
  const url = event.request.url.replace(/[?#].*$/s, '');
  if (url !== sentenceFile && url.startsWith(folder)) {
    event.respondWith(shellFile(event.request));
  }
});
