// The service worker: play without a network from the first visit on, only
// sentence files kept as one, one build's files at a time across upgrades
// whatever the host's cache settings, and no cache but its own touched.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import test from 'node:test';
import {
  BUILD_DIR, CHOOSER, MESSAGES, TITLES, box, engineServer, expectMessage, sha256, withHashes, hiddenOf, kept, makeNextBuild, openBox, puzzleText, setUp, utf8File,
} from './lib.mjs';

const env = setUp(test);
const SENTENCE = '駅までは歩いて十分ぐらいです。';

// Each test stops its server to take the network away: a server of its own.
async function serverFor(t) {
  const server = await engineServer().start();
  t.after(async () => {
    await server.stop();
    server.remove();
  });
  return server;
}

async function playRight(page, sentence = SENTENCE) {
  await page.keyboard.type(hiddenOf(sentence, await puzzleText(page)));
  await page.keyboard.press('Enter');
  await expectMessage(page, TITLES.right, { message: MESSAGES.right, icon: '情報' });
  await expectMessage(page, TITLES.answer, { message: sentence, icon: '情報' });
}

test('the first visit is enough to play offline, from the copy it read, and the page says so', async (t) => {
  const server = await serverFor(t);
  const page = await env.newPage();
  await page.goto(server.site(utf8File(SENTENCE)).url);
  await puzzleText(page);
  assert.ok(!(await page.getByText('に読み込んだ文のファイルで出題しています').isVisible()));
  await kept(page);

  await server.stop();  // no host any more, and no network either
  await page.reload();
  await playRight(page);
  const note = await page.getByText('に読み込んだ文のファイルで出題しています。').innerText();
  assert.match(note, /^ネットワークにつながらないため、.+ に読み込んだ文のファイルで出題しています。$/);
  assert.deepEqual(await page.errors(), []);
  await page.close();
});

// WebKit loses a Blob sent to the worker when the page's garbage is
// collected before the worker has read it: with a collection right after
// each message to the worker, the first visit still keeps what it read.
test('the first visit keeps the sentence file though the page collects its garbage at once', async (t) => {
  const server = await serverFor(t);
  const page = await env.newPage();
  await page.goto(server.site(utf8File(SENTENCE)).url);
  await page.evaluate(() => {
    const post = ServiceWorker.prototype.postMessage;
    ServiceWorker.prototype.postMessage = function postThenCollect(...args) {
      post.apply(this, args);
      setTimeout(() => {
        for (let i = 0; i < 200; ++i) window.garbage = new Array(100000).fill(i);
      });
    };
  });
  await puzzleText(page);
  await kept(page);
  await page.close();
});

const WEB_PAGE = 'サーバーが文のファイルの代わりにウェブページを送ってきました。ログインのページかエラーのページかもしれません';

// What a captive portal, a login redirect or a host's catch-all page sends
// with status 200 for default.dat.
const WEB_PAGES = [
  { name: 'as HTML', bytes: Buffer.from('<html><body>Log in</body></html>'), headers: { 'Content-Type': 'text/html; charset=utf-8' } },
  { name: 'that starts like one', bytes: Buffer.from('\r\n<!DOCTYPE html>\n<title>Wi-Fi</title>'), headers: {} },
];

for (const { name, bytes, headers } of WEB_PAGES) {
  test(`a web page sent ${name} for the sentence file is neither read nor kept: the kept copy plays, told why`, async (t) => {
    const server = await serverFor(t);
    const fresh = server.site(bytes);
    server.headers = (address) => (address === new URL(fresh.dat).pathname ? headers : {});
    const page = await env.newPage();
    await page.goto(fresh.url);
    assert.equal((await openBox(page, TITLES.error)).message, `文のファイル ${fresh.dat} を読めません（${WEB_PAGE}）。`);
    await box(page, TITLES.error).getByLabel(CHOOSER, { exact: true }).waitFor();

    const site = server.site(utf8File(SENTENCE));
    await page.goto(site.url);
    await puzzleText(page);
    await kept(page);
    fs.writeFileSync(path.join(site.dir, 'default.dat'), bytes);
    server.headers = (address) => (address.endsWith('/default.dat') ? headers : {});
    await page.reload();
    await playRight(page);
    assert.match(await page.locator('#kept').innerText(),
      /^サーバーが文のファイルの代わりにウェブページを送ってきたため、.+ に読み込んだ文のファイルで出題しています。$/);

    await server.stop();
    await page.reload();
    await playRight(page);  // the good copy, not the web page
    await page.close();
  });
}

// The page's own view of the caches of its origin.
const cacheContents = (page) => page.evaluate(async () => {
  const all = {};
  for (const name of await caches.keys()) {
    all[name] = (await (await caches.open(name)).keys()).map((request) => request.url);
  }
  return all;
});

test('each quiz folder keeps its own caches, and other caches of the host stay', async (t) => {
  const server = await serverFor(t);
  const [first, second] = [server.site(utf8File(SENTENCE)), server.site(utf8File(SENTENCE))];
  const folder = (site) => new URL('./', site.url).href;
  const page = await env.newPage();
  await page.goto(`${server.origin}/nowhere`);
  // Another program's cache, and one of an earlier build of ours, before
  // caches were named after their folder, holding files of both folders and
  // of a third.
  await page.evaluate(async (folders) => {
    await (await caches.open('another-app')).put('/data.json', new Response('{}'));
    const unnamed = await caches.open('pelmora-0123456789abcdef');
    for (const folder of folders) await unnamed.put(`${folder}page.js`, new Response(''));
  }, [folder(first), folder(second), `${server.origin}/elsewhere/`]);

  await page.goto(first.url);
  await puzzleText(page);
  await kept(page);
  await page.goto(second.url);
  await puzzleText(page);
  await kept(page);

  const caches_ = await cacheContents(page);
  assert.deepEqual(caches_['another-app'], [`${server.origin}/data.json`]);
  assert.deepEqual(caches_['pelmora-0123456789abcdef'], [`${server.origin}/elsewhere/page.js`],
    'both folders let go of their unnamed entries, and only of theirs');
  for (const site of [first, second]) {
    const builds = Object.keys(caches_).filter((name) => name.startsWith(`pelmora ${folder(site)} build `));
    assert.equal(builds.length, 1, `one build kept for ${folder(site)}: ${Object.keys(caches_)}`);
    assert.ok(caches_[builds[0]].includes(site.url), caches_[builds[0]]);
    assert.deepEqual(caches_[`pelmora ${folder(site)} sentences`], [site.dat]);
  }
  await page.close();
});

// Two classes' copies of the quiz on one host install side by side: the id
// Chromium gives each installed app is its own folder's.
test('each quiz folder is an app of its own', { skip: env.only('chromium', 'the app id is asked of Chromium\'s own protocol') }, async () => {
  const [first, second] = [env.server.site(utf8File(SENTENCE)), env.server.site(utf8File(SENTENCE))];
  const ids = [];
  for (const site of [first, second]) {
    const page = await env.newPage();
    await page.goto(site.url);
    await puzzleText(page);
    const { appId, recommendedId } = await (await page.cdp()).send('Page.getAppId');
    assert.equal(appId, new URL('./', site.url).href, `the id of ${site.url} (Chromium would have ${recommendedId})`);
    ids.push(appId);
    await page.close();
  }
  assert.notEqual(ids[0], ids[1]);
});

// The build before this one, in `dir`: its page (with its scripts) differs,
// and its service worker lists it with its own hash; all of it written a
// month ago, so that a host's Last-Modified lets browsers keep it.
function makeEarlierBuild(dir) {
  const page = path.join(dir, 'index.html');
  fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('</head>', '<!-- the earlier build -->\n</head>'));
  const worker = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8')
    .replace(/^const build = '[0-9a-f]+';/m, "const build = '0000000000000000';");
  fs.writeFileSync(path.join(dir, 'sw.js'), withHashes(worker, (name) => sha256(fs.readFileSync(path.join(dir, name)))));
  const monthAgo = new Date(Date.now() - 30 * 24 * 3600 * 1000);
  for (const name of fs.readdirSync(dir)) fs.utimesSync(path.join(dir, name), monthAgo, monthAgo);
}

// This build over the earlier one, as a teacher uploads it (all but the
// sentence file), but for the files named in `stale`.
function upload(dir, stale = []) {
  for (const name of fs.readdirSync(BUILD_DIR)) {
    if (name !== 'default.dat' && !stale.includes(name)) fs.copyFileSync(path.join(BUILD_DIR, name), path.join(dir, name));
  }
}

// Asks the worker to look for a new build now, and waits until that build
// has taken over or given up: its last state.
const update = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  await registration.update();
  const worker = registration.installing ?? registration.waiting;
  if (!worker) return 'none';
  return new Promise((resolve) => {
    const settled = () => ['activated', 'redundant'].includes(worker.state) && resolve(worker.state);
    worker.addEventListener('statechange', settled);
    settled();
  });
});

// The build a page runs and what its worker keeps, against this build as
// the server sends it.
async function expectThisBuild(page, server) {
  assert.doesNotMatch(await page.evaluate(() => document.documentElement.outerHTML), /the earlier build/);
  const files = await page.evaluate(async () => {
    const name = (await caches.keys()).find((n) => n.includes(' build '));
    const cache = await caches.open(name);
    const kept = {};
    for (const request of await cache.keys()) {
      const bytes = await (await cache.match(request)).arrayBuffer();
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
      kept[request.url] = Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
    }
    return kept;
  });
  for (const [url, hash] of Object.entries(files)) {
    const name = new URL(url).pathname.replace(/^.*\//, '') || 'index.html';  // the folder's own address
    const file = path.join(BUILD_DIR, name);
    assert.equal(hash, sha256(server.served(file, fs.readFileSync(file))), `${name} kept as this build has it`);
  }
}

// Hosts as teachers have them: scripts and styles kept for a month, every
// file for ten minutes (as GitHub Pages sends), and Last-Modified alone.
const HOSTS = [
  { name: 'scripts and styles for 30 days', headers: (address) => (/\.(js|css|wasm)$/.test(address) ? { 'Cache-Control': 'max-age=2592000' } : {}) },
  { name: 'every file for 10 minutes', headers: () => ({ 'Cache-Control': 'max-age=600' }) },
  { name: 'Last-Modified alone', headers: () => ({}) },
];

// A learner's visit to the earlier build, which the worker then keeps.
async function visitEarlierBuild(t, headers = () => ({})) {
  const server = await serverFor(t);
  server.headers = headers;
  const site = server.site(utf8File(SENTENCE));
  makeEarlierBuild(site.dir);
  const page = await env.newPage();
  await page.goto(site.url);
  await puzzleText(page);
  await kept(page);
  return { server, site, page };
}

for (const { name, headers } of HOSTS) {
  test(`a new build takes over whole at the next load, on a host with ${name}`, async (t) => {
    const { server, site, page } = await visitEarlierBuild(t, headers);
    upload(site.dir);
    assert.equal(await update(page), 'activated');
    await page.reload();
    await expectThisBuild(page, server);
    await playRight(page);
    assert.deepEqual(await page.errors(), []);
    await page.close();
  });
}

test('a build half uploaded is not installed, and the build before it plays on', async (t) => {
  const { server, site, page } = await visitEarlierBuild(t);
  upload(site.dir, ['index.html']);
  assert.equal(await update(page), 'redundant');
  await server.stop();
  await page.reload();
  assert.match(await page.evaluate(() => document.documentElement.outerHTML), /the earlier build/);
  await playRight(page);
  assert.deepEqual(await page.errors(), []);
  await page.close();
});

// The files a quiz does not need to play, which a host may lack.
const OPTIONAL = ['manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'check.html'];

test('a folder without the icons, the manifest or the check page still plays offline', async (t) => {
  const server = await serverFor(t);
  const site = server.site(utf8File(SENTENCE));
  for (const name of OPTIONAL) fs.rmSync(path.join(site.dir, name));
  const page = await env.newPage();
  await page.goto(site.url);
  await puzzleText(page);
  await kept(page);
  await server.stop();
  await page.reload();
  await playRight(page);
  await page.close();
});

// The names of the files the folder's build cache holds.
const keptFiles = (page) => page.evaluate(async () => {
  const name = (await caches.keys()).find((n) => n.includes(' build '));
  return (await (await caches.open(name)).keys()).map((request) => request.url.replace(/^.*\//, ''));
});

// The files of the site asked for since `from` requests were answered.
const askedSince = (server, site, from) => server.answered.slice(from)
  .map(([address]) => address).filter((address) => address.startsWith(new URL('./', site.url).pathname))
  .map((address) => address.replace(/^.*\//, ''));

// A learner's first visit to this build, until the worker has kept it.
async function visitThisBuild(t) {
  const server = await serverFor(t);
  const site = server.site(utf8File(SENTENCE));
  const page = await env.newPage();
  await page.goto(site.url);
  await puzzleText(page);
  await kept(page);
  return { server, site, page };
}

test('a first visit downloads each file once, and the check page\'s program only once that page is used', async (t) => {
  const { server, site, page } = await visitThisBuild(t);
  const asked = askedSince(server, site, 0);
  // WebKit's automation keeps no HTTP cache: its worker asks again.
  if (env.engine !== 'webkit') {
    for (const name of ['index.html', 'pelmora.wasm']) {
      assert.equal(asked.filter((n) => n === name).length, 1, `${name} once: ${asked}`);
    }
  }
  assert.ok(!asked.includes('pelmora-check.wasm'), asked);
  assert.ok(!(await keptFiles(page)).includes('pelmora-check.wasm'));

  await page.goto(site.url.replace('index.html', 'check.html'));
  await page.getByText('として読みました').waitFor();
  for (let tries = 0; !(await keptFiles(page)).includes('pelmora-check.wasm'); ++tries) {
    assert.ok(tries < 200, 'the check page\'s program kept once that page is used');
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  await page.close();
});

test('a new build with its page changed downloads only the page', async (t) => {
  const { server, site, page } = await visitThisBuild(t);
  makeNextBuild(site.dir);
  const from = server.answered.length;
  assert.equal(await update(page), 'activated');
  assert.deepEqual(askedSince(server, site, from).sort(), ['index.html', 'sw.js']);
  await page.reload();
  assert.match(await page.evaluate(() => document.documentElement.outerHTML), /the next build/);
  await playRight(page);
  await page.close();
});
