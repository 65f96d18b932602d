// The page on hosts as teachers have them: an upload not finished yet, a
// folder missing one of the page's own files, a host's own security policy,
// a sentence file revalidated, sent slowly, redirected away or refused, and
// a host the browser keeps nothing from for offline play.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import test from 'node:test';
import { ERROR_RECORDER } from './engines.mjs';
import {
  ENGINE, MESSAGES, Server, THE_END, TITLES, box, engineServer, expectMessage, hiddenOf, kept, openBox, puzzleText, setUp, utf8File,
} from './lib.mjs';

const env = setUp(test);
const SENTENCE = '駅までは歩いて十分ぐらいです。';

// WebKit's automation keeps no HTTP cache: the cases that need one run in
// the other engines.
const needsHttpCache = ENGINE === 'webkit' && 'WebKit\'s automation keeps no HTTP cache';

async function serverFor(t, server = engineServer()) {
  await server.start();
  t.after(async () => {
    await server.stop();
    server.remove();
  });
  return server;
}

const statusText = (page) => page.evaluate(() => document.querySelector('[role="status"]').textContent);

async function waitForStatus(page, expected, timeout = 10000) {
  await page.waitForFunction((text) => document.querySelector('[role="status"]')?.textContent === text, expected, { timeout })
    .catch(async (error) => {
      assert.equal(await statusText(page), expected, error.message);
    });
}

async function playRight(page, sentence = SENTENCE) {
  await page.keyboard.type(hiddenOf(sentence, await puzzleText(page)));
  await page.keyboard.press('Enter');
  await expectMessage(page, TITLES.right, { message: MESSAGES.right, icon: '情報' });
  await expectMessage(page, TITLES.answer, { message: sentence, icon: '情報' });
}

const NOT_MATCHING = 'サーバーにあるペルモラのファイルが、そろっていないか壊れています（アップロードの途中かもしれません）。' +
  'しばらくしてから、このページを読み込み直してください。それでも読み込めないときは、このページを置いた人（先生など）に知らせてください。';

test('an upload not finished yet, on a host that keeps files for 10 minutes, mends at the reload after it is complete',
  { skip: needsHttpCache }, async (t) => {
    const server = await serverFor(t);
    server.headers = () => ({ 'Cache-Control': 'max-age=600' });
    const site = server.site(utf8File(SENTENCE));
    const wasm = path.join(site.dir, 'pelmora.wasm');
    const whole = fs.readFileSync(wasm);
    fs.writeFileSync(wasm, whole.subarray(0, whole.length >> 1));
    const page = await env.newPage();
    await page.goto(site.url);
    await waitForStatus(page, NOT_MATCHING, 20000);
    assert.match(await page.evaluate(() => location.href), /\?reloaded=/, 'loaded once more by itself');

    fs.writeFileSync(wasm, whole);  // the upload is complete
    await page.reload();
    await playRight(page);
    await page.close();
  });

const unsent = (name) => `このページのファイル ${name} をサーバーから読み込めません。` +
  'このページを置いた人（先生など）は、ペルモラのフォルダーにあるファイルをすべて、同じフォルダーにアップロードしてください。';

// Each of the page's own files missing from the folder, on each page: named
// within seconds, in Japanese.
const MISSING = [
  { page: 'index.html', file: 'pelmora.wasm', told: unsent('pelmora.wasm（HTTP 404）') },
  { page: 'check.html', file: 'pelmora-check.wasm', told: unsent('pelmora-check.wasm（HTTP 404）') },
];

for (const { page: name, file, told } of MISSING) {
  test(`${name} without ${file} names it`, async () => {
    const site = env.server.site(utf8File(SENTENCE));
    fs.rmSync(path.join(site.dir, file));
    const page = await env.newPage();
    await page.goto(site.url.replace('index.html', name));
    await waitForStatus(page, told, 5000);
    await page.close();
  });
}

// Each page as served: its scripts and style written into it, each allowed
// by its hash in the page's own policy, which allows no other inline code;
// and they run, as the page's box or report shows.
for (const { name, works } of [{ name: 'index.html', works: puzzleText }, { name: 'check.html', works: (page) => page.getByText('として読みました').waitFor() }]) {
  test(`${name} holds its scripts and style, each allowed by its hash in the page's own policy`, async () => {
    const site = env.server.site(utf8File(SENTENCE));
    const page = await env.newPage();
    await page.goto(site.url.replace('index.html', name));
    const { policy, inline, outside } = await page.evaluate(async () => {
      const hash = async (text) => {
        const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', new TextEncoder().encode(text)));
        return `'sha256-${btoa(String.fromCharCode(...digest))}'`;
      };
      const content = document.querySelector('meta[http-equiv="Content-Security-Policy"]').content;
      return {
        policy: Object.fromEntries(content.split(';').map((directive) => directive.trim().split(/\s+/)).map(([key, ...sources]) => [key, sources])),
        inline: await Promise.all([...document.querySelectorAll('script:not([src]), style')]
          .map(async (e) => ({ directive: `${e.localName}-src`, hash: await hash(e.textContent) }))),
        outside: [...document.querySelectorAll('script[src], link[rel="stylesheet"]')].map((e) => e.getAttribute('src')),
      };
    });
    assert.deepEqual(outside, ['blocked.js'], 'no script or style fetched apart but the one that tells of a host forbidding them');
    assert.ok(inline.filter(({ directive }) => directive === 'script-src').length >= 3, 'the loader, the page\'s and its own script');
    assert.ok(inline.some(({ directive }) => directive === 'style-src'), 'the style');
    for (const { directive, hash } of inline) assert.ok(policy[directive]?.includes(hash), `${hash} in ${directive}: ${policy[directive]}`);
    for (const [directive, sources] of Object.entries(policy)) {
      assert.ok(!sources.some((source) => /^'unsafe-(inline|hashes|eval)'$/.test(source)), `${directive} allows no inline code`);
    }
    await works(page);
    await page.close();
  });
}

// A host's own policy beside the page's: what it forbids is said, and the
// page does not load itself again for it.
const HOST_POLICIES = [
  {
    forbids: 'WebAssembly',
    // It allows scripts in the page, as ours are, but not WebAssembly.
    policy: "default-src 'self'; script-src 'self' 'unsafe-inline'; style-src 'self' 'unsafe-inline'",
    says: 'このサーバーの設定（Content-Security-Policy）が WebAssembly を許していないため、ペルモラは動きません。' +
      'このページを置いた人（先生など）は、このページの答えの Content-Security-Policy で script-src に \'wasm-unsafe-eval\' を許してください。',
  },
  {
    forbids: 'the scripts in the page, allowing the host\'s own',
    policy: "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'",
    says: 'このサーバーの設定（Content-Security-Policy）がページの中のスクリプトを許していないため、ペルモラは動きません。' +
      'このページを置いた人（先生など）は、このページの答えの Content-Security-Policy で、' +
      'このページの Content-Security-Policy にある sha256- の値を script-src と style-src に許してください。',
  },
];

for (const { forbids, policy, says } of HOST_POLICIES) {
  for (const name of ['index.html', 'check.html']) {
    test(`${name} on a host whose own policy forbids ${forbids} says so, without loading again`, async () => {
      const site = env.server.site(utf8File(SENTENCE));
      const page = await env.newPage();
      env.server.headers = (address) => (address.endsWith('.html') ? { 'Content-Security-Policy': policy } : {});
      try {
        await page.goto(site.url.replace('index.html', name));
        await waitForStatus(page, says);
        assert.ok(!(await page.evaluate(() => location.href)).includes('?reloaded'));
      } finally {
        env.server.headers = () => ({});
      }
      await page.close();
    });
  }
}

test('the check page whose program is broken says so in Japanese', async () => {
  const site = env.server.site(utf8File(SENTENCE));
  fs.writeFileSync(path.join(site.dir, 'pelmora-check.wasm'), 'not a program');
  const page = await env.newPage();
  await page.goto(site.url.replace('index.html', 'check.html'));
  await waitForStatus(page, NOT_MATCHING, 20000);
  await page.close();
});

const keptNote = (because) => new RegExp(`^${because}ため、.+ に読み込んだ文のファイルで出題しています。$`);
const REDIRECTED = 'サーバーが文のファイルの代わりに、ほかのサーバーのページへ移るように答えました。ログインのページかもしれません';

// What a host or a network sends instead of the sentence file, once the
// page has kept a copy: that copy plays, and the page says why.
const INSTEAD = [
  {
    name: 'a redirect to a sign-in page on another host',
    breaks: (server, address) => server.redirects.set(address, `${server.origin.replace('127.0.0.1', 'localhost')}/login`),
    because: 'サーバーがほかのサーバーのページへ移るように答えた',
    notice: `を読めません（${REDIRECTED}）。`,
  },
  {
    name: 'a 503',
    breaks: (server, address) => server.failing.set(address, 503),
    because: 'サーバーが文のファイルを送らずに HTTP 503 と答えた',
    notice: 'を読めません（サーバーの答えは HTTP 503 Service Unavailable）。',
  },
];

for (const { name, breaks, because, notice } of INSTEAD) {
  test(`${name} for the sentence file is told as what it is; the kept copy plays, told so`, async (t) => {
    const server = await serverFor(t);
    const fresh = server.site(null);
    breaks(server, new URL(fresh.dat).pathname);
    const page = await env.newPage();
    await page.goto(fresh.url);
    assert.equal((await openBox(page, TITLES.error)).message, `文のファイル ${fresh.dat} ${notice}`);

    const site = server.site(utf8File(SENTENCE));
    await page.goto(site.url);
    await puzzleText(page);
    await kept(page);
    breaks(server, new URL(site.dat).pathname);
    await page.reload();
    await playRight(page);
    assert.match(await page.locator('#kept').innerText(), keptNote(because));
    // The check page says which file it checked.
    await page.goto(site.url.replace('index.html', 'check.html'));
    await page.getByText('として読みました').waitFor();
    assert.equal(await page.locator('#checked').innerText(), `調べたファイル: ${site.dat}（${because}ため、前に読み込んだ写し）`);
    await page.close();
  });
}

test('the sentence file is revalidated: an unchanged file comes as 304, a changed one whole', { skip: needsHttpCache }, async (t) => {
  const server = await serverFor(t);
  server.revalidates = true;
  const site = server.site(utf8File(SENTENCE));
  const page = await env.newPage();
  await page.goto(site.url);
  const again = async (sentence) => {
    await page.keyboard.press('Escape');
    await expectMessage(page, TITLES.wrong, { message: MESSAGES.wrong, icon: '警告' });
    await box(page, TITLES.answer).getByRole('button', { name: 'OK', exact: true }).click();
    await page.getByText(THE_END, { exact: true }).waitFor();
    await page.getByRole('button', { name: 'もう一度', exact: true }).click();
    hiddenOf(sentence, await puzzleText(page));
  };
  await puzzleText(page);
  await again(SENTENCE);
  assert.deepEqual(server.statuses(site.dat), [200, 304]);
  const edited = '窓を開けると涼しい風が入ってきた。';
  fs.writeFileSync(path.join(site.dir, 'default.dat'), utf8File(edited));
  await again(edited);
  assert.deepEqual(server.statuses(site.dat), [200, 304, 200]);
  await page.close();
});

// About 600 KB of sentences.
const LARGE = utf8File(...Array.from({ length: 12000 }, (_, i) => `${i}番目の文です。`));

for (const withLength of [true, false]) {
  test(`a slow download shows its bytes${withLength ? ', and a bar of the length the host tells' : ''}`, async (t) => {
    const server = await serverFor(t);
    const site = server.site(LARGE);
    server.trickled.set(new URL(site.dat).pathname, { bytesPerTick: 20000, withLength });
    const page = await env.newPage();
    await page.goto(site.url);
    const total = `${Math.ceil(LARGE.length / 1e3)} KB`;
    const said = withLength ? new RegExp(`^文のファイルを読み込んでいます… \\d+ KB / ${total}$`) : /^文のファイルを読み込んでいます… \d+ KB$/;
    await page.waitForFunction((source) => new RegExp(source).test(document.getElementById('status').textContent), said.source);
    const bar = await page.evaluate(() => {
      const shown = document.querySelector('progress');
      return shown && { hidden: shown.hidden, max: shown.max, value: shown.value, name: shown.getAttribute('aria-label') };
    });
    if (withLength) {
      assert.equal(bar.hidden, false);
      assert.equal(bar.max, LARGE.length);
      assert.ok(bar.value > 0 && bar.value < LARGE.length, JSON.stringify(bar));
      assert.equal(bar.name, '文のファイルのダウンロード');
    } else {
      assert.equal(bar.hidden, true);
    }
    assert.equal(await page.evaluate(() => document.getElementById('status').getAttribute('role')), 'status', 'said politely');
    await puzzleText(page);
    assert.equal(await page.locator('progress').count(), 0, 'gone once the file is read');
    await page.close();
  });
}

test('where the browser keeps nothing for offline play, the end says so', async (t) => {
  const noWorkers = 'delete Navigator.prototype.serviceWorker;';
  const server = await serverFor(t, new Server(ENGINE === 'webkit'
    ? { firstScript: `${ERROR_RECORDER}\n${noWorkers}`, inScripts: true } : { firstScript: noWorkers }));
  const page = await env.newPage();
  await page.goto(server.site(utf8File(SENTENCE)).url);
  await playRight(page);
  await page.getByText('このブラウザーでは、このページをネットワークなしで遊べません', { exact: false }).waitFor();
  await page.close();
});
