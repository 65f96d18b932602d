// What the end-to-end tests share: a static server on 127.0.0.1 that serves
// copies of the built page, each with a default.dat of the test's own, the
// browser engine named by PELMORA_ENGINE (chromium, firefox or webkit; see
// engines.mjs), a page that finds what a player sees the same way in each,
// and the boxes as a player sees them.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { ERROR_RECORDER, launch } from './engines.mjs';
import { find, visible } from './find.mjs';

export const ENGINE = process.env.PELMORA_ENGINE ?? 'chromium';

// The program's texts, from the file the shell tests source (name='text' lines).
const TEXTS = Object.fromEntries(
  [...fs.readFileSync(new URL('../../texts.sh', import.meta.url), 'utf8').matchAll(/^(\w+)='(.*)'$/gm)].map((m) => [m[1], m[2]]),
);
export const TITLES = {
  question: TEXTS.question_title,
  right: TEXTS.right_title,
  wrong: TEXTS.wrong_title,
  answer: TEXTS.answer_title,
  error: 'ペルモラ',
};
export const MESSAGES = { right: TEXTS.right_message, wrong: TEXTS.wrong_message };
export const QUESTION = TEXTS.question_prompt;
export const THE_END = 'クイズはおしまいです。';
export const CHOOSER = '文のファイルを選ぶ';

// The built page: scripts/build-web.sh makes build-web/site/ at the top of the tree.
export const BUILD_DIR = path.resolve(process.env.PELMORA_WEB_DIR ?? fileURLToPath(new URL('../../../build-web/site', import.meta.url)));

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.css': 'text/css',
};

export const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

// The service worker's source with the hash of each file it keeps given
// anew by hashOf(name, hash listed).
export function withHashes(worker, hashOf) {
  return worker.replace(/^ {2}'([^']+)': '([0-9a-f]{64})',$/gm, (line, name, hash) => `  '${name}': '${hashOf(name, hash)}',`);
}

// The build after the one in `dir`: its page changed (the page's scripts
// and style are in it), and the service worker's list of files made for it.
export function makeNextBuild(dir) {
  const file = path.join(dir, 'index.html');
  fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replace('</head>', '<!-- the next build -->\n</head>'));
  const worker = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8').replace(/^const build = '[0-9a-f]+';/m, "const build = 'ffffffffffffffff';");
  fs.writeFileSync(path.join(dir, 'sw.js'), withHashes(worker, (file) => sha256(fs.readFileSync(path.join(dir, file)))));
}

// A sentence file in code page 932 terms: ASCII lines around sentence bytes.
export function sentenceFile(...entries) {
  const parts = [Buffer.from('[Sentences]\r\nMaxLen=1000\r\nMaxEntryNum=64\r\n')];
  entries.forEach((entry, i) => parts.push(Buffer.from(`S${i + 1}=`), Buffer.from(entry), Buffer.from('\r\n')));
  return Buffer.concat(parts);
}

// The same file as UTF-8 text.
export function utf8File(...sentences) {
  return sentenceFile(...sentences.map((s) => Buffer.from(s, 'utf8')));
}

// Sends `size` bytes without holding them: a file too large to keep on disk
// for each test. Stops when the reader goes away.
function sendMade(res, size) {
  const chunk = Buffer.alloc(1 << 20, 'S');
  let left = size;
  res.on('error', () => {});
  res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': size });
  const pump = () => {
    while (left > 0 && !res.destroyed) {
      const n = Math.min(left, chunk.length);
      left -= n;
      if (!res.write(n === chunk.length ? chunk : chunk.subarray(0, n))) {
        res.once('drain', pump);
        return;
      }
    }
    res.end();
  };
  pump();
}

// Sends `bytes` a piece each 100 ms, as a slow network brings them.
function sendSlowly(res, bytes, bytesPerTick) {
  let at = 0;
  res.on('error', () => {});
  const timer = setInterval(() => {
    if (res.destroyed) {
      clearInterval(timer);
      return;
    }
    res.write(bytes.subarray(at, at + bytesPerTick));
    at += bytesPerTick;
    if (at >= bytes.length) {
      clearInterval(timer);
      res.end();
    }
  }, 100);
}

// Serves each site made by site() under /sN/, as any static host would:
// files with their types, 404 for what is missing. Starts on a free port.
// Given a script of its own (firstScript), each page it serves holds that
// first, inline, allowed by its hash in the page's policy (so a page the
// service worker keeps runs it too); with inScripts, each script it serves
// starts with it too. It keeps what it answered to each address.
export class Server {
  constructor({ firstScript = null, inScripts = false } = {}) {
    this.firstScript = firstScript;
    this.inScripts = inScripts;
    this.answered = [];  // [address, status] in the order answered
    this.sites = [];
    this.broken = new Set();  // addresses whose requests are cut off, as by a failing network
    this.oversized = new Map();  // address -> size of a file of that many bytes, made as it is sent
    this.slow = new Map();  // address -> milliseconds its answer waits
    this.headers = () => ({});  // (address) -> headers a host adds, such as Cache-Control
    this.failing = new Map();  // address -> the HTTP status it answers with
    this.cutOff = new Set();  // addresses whose answers break off half-way
    this.redirects = new Map();  // address -> where a redirect sends it
    this.trickled = new Map();  // address -> { bytesPerTick, withLength }: a slow download, a piece each 100 ms
    this.revalidates = false;  // with ETags, answering 304 when the copy a request names is the file's
    this.requested = () => {};  // (URL, request) -> anything, called as each request arrives
    this.tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'pelmora-web-'));
    this.http = http.createServer((req, res) => this.serve(req, res));
  }

  async start() {
    await new Promise((resolve) => this.http.listen(0, '127.0.0.1', resolve));
    this.origin = `http://127.0.0.1:${this.http.address().port}`;
    return this;
  }

  serve(req, res) {
    const url = new URL(req.url, 'http://x');
    this.requested(url, req);
    const wait = this.slow.get(url.pathname);
    if (wait) {
      setTimeout(() => this.answer(url, req, res), wait);
      return;
    }
    this.answer(url, req, res);
  }

  answer(url, req, res) {
    if (this.broken.has(url.pathname)) {
      req.socket.destroy();
      return;
    }
    if (this.redirects.has(url.pathname)) {
      this.answered.push([url.pathname, 302]);
      res.writeHead(302, { Location: this.redirects.get(url.pathname) });
      res.end();
      return;
    }
    if (this.failing.has(url.pathname)) {
      this.answered.push([url.pathname, this.failing.get(url.pathname)]);
      res.writeHead(this.failing.get(url.pathname), { 'Content-Type': 'text/plain' });
      res.end('failed');
      return;
    }
    if (this.cutOff.has(url.pathname)) {
      this.answered.push([url.pathname, 200]);
      res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': 1000 });
      res.write('[Sentences]\r\nS1=', () => req.socket.destroy());
      return;
    }
    if (this.oversized.has(url.pathname)) {
      sendMade(res, this.oversized.get(url.pathname));
      return;
    }
    const match = /^\/s(\d+)(\/.*)$/.exec(decodeURIComponent(url.pathname));
    const dir = match && this.sites[Number(match[1])];
    let file = dir && path.join(dir, match[2].endsWith('/') ? match[2] + 'index.html' : match[2]);
    if (file && !file.startsWith(dir + path.sep)) file = null;
    fs.readFile(file ?? '', (error, bytes) => {
      if (error) {
        this.answered.push([url.pathname, 404]);
        res.writeHead(404, { 'Content-Type': 'text/plain' });
        res.end('not found');
        return;
      }
      // A case that has ended may take its folder away while a request of
      // its browser is still being answered.
      let modified;
      try {
        bytes = this.served(file, bytes);
        modified = fs.statSync(file).mtime.toUTCString();
      } catch (gone) {
        if (gone.code !== 'ENOENT') throw gone;
        res.writeHead(404, { 'Content-Type': 'text/plain' });
        res.end('not found');
        return;
      }
      const tag = this.revalidates ? { ETag: `"${sha256(bytes)}"` } : {};
      if (tag.ETag && req.headers['if-none-match'] === tag.ETag) {
        this.answered.push([url.pathname, 304]);
        res.writeHead(304, { ...tag, ...this.headers(url.pathname) });
        res.end();
        return;
      }
      const trickle = this.trickled.get(url.pathname);
      this.answered.push([url.pathname, 200]);
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream',
        'Last-Modified': modified,
        ...tag,
        ...(trickle?.withLength === false ? {} : { 'Content-Length': bytes.length }),
        ...this.headers(url.pathname),
      });
      if (trickle) sendSlowly(res, bytes, trickle.bytesPerTick);
      else res.end(bytes);
    });
  }

  // A file as the server sends it: with the script of its own first, and
  // the service worker's list of the files it keeps made for what is sent
  // (a file that is not the one listed stays unlike its hash).
  served(file, bytes) {
    if (!this.firstScript) return bytes;
    if (file.endsWith('.html')) {
      const allowed = `'sha256-${crypto.createHash('sha256').update(this.firstScript).digest('base64')}'`;
      return Buffer.from(bytes.toString('utf8').replace(/script-src [^;"]*/, (sources) => `${sources} ${allowed}`)
        .replace('<head>', () => `<head>\n<script>${this.firstScript}</script>`));
    }
    if (path.basename(file) === 'sw.js') {
      const dir = path.dirname(file);
      return Buffer.from(withHashes(bytes.toString('utf8'), (name, hash) => {
        if (!fs.existsSync(path.join(dir, name))) return hash;
        const listed = fs.readFileSync(path.join(dir, name));
        return sha256(listed) === hash ? sha256(this.served(path.join(dir, name), listed)) : hash;
      }));
    }
    return this.inScripts && file.endsWith('.js') ? Buffer.concat([Buffer.from(this.firstScript), bytes]) : bytes;
  }

  // A fresh copy of the built page whose default.dat holds these bytes
  // (none when null); returns its folder and the address of its page.
  site(bytes) {
    const n = this.sites.length;
    const dir = path.join(this.tmp, `s${n}`);
    // The files a static host serves lie at the top of the build folder.
    fs.mkdirSync(dir);
    for (const entry of fs.readdirSync(BUILD_DIR, { withFileTypes: true })) {
      if (entry.isFile() && !entry.name.endsWith('.zip')) fs.copyFileSync(path.join(BUILD_DIR, entry.name), path.join(dir, entry.name));
    }
    this.sites.push(dir);
    if (bytes === null) fs.rmSync(path.join(dir, 'default.dat'));
    else if (bytes !== undefined) fs.writeFileSync(path.join(dir, 'default.dat'), bytes);
    return { dir, url: `${this.origin}/s${n}/index.html`, dat: `${this.origin}/s${n}/default.dat` };
  }

  // The statuses it answered requests for this address with.
  statuses(address) {
    const { pathname } = new URL(address);
    return this.answered.filter(([p]) => p === pathname).map(([, status]) => status);
  }

  async stop() {
    this.http.closeAllConnections();
    await new Promise((resolve) => this.http.close(resolve));
  }

  remove() {
    fs.rmSync(this.tmp, { recursive: true, force: true });
  }
}

// Waits until the page answers true to `expression`, asking it again and
// again; a page being replaced answers nothing yet.
async function waitUntil(driven, expression, timeout, what) {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    try {
      if (await driven.evaluate(expression)) return;
      last = undefined;
    } catch (error) {
      last = error;
    }
    if (Date.now() > end) throw new Error(`waited ${timeout} ms for ${what}${last ? `: ${last.message}` : ''}`);
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

const describe = (query) => JSON.stringify(query);

// Elements found by a query (find.mjs), as Playwright's locators find them:
// each action works on the first element found.
class Locator {
  constructor(page, query) {
    this.page = page;
    this.query = query;
  }

  getByRole(role, { name, exact = false, start = false } = {}) {
    return this.inside({ role, name, exact, start });
  }

  getByLabel(label, { exact = false } = {}) {
    return this.inside({ label, exact });
  }

  getByText(text, { exact = false } = {}) {
    return this.inside({ text, exact });
  }

  inside(query) {
    return new Locator(this.page, this.query ? { within: this.query, ...query } : query);
  }

  first() {
    return this;
  }

  // The page's answer to fn(element, arg) for the first element found.
  evaluate(fn, arg) {
    return this.page.driven.evaluate(`((find, visible, fn, query, arg) => {
      const element = find(query)[0];
      if (!element) throw new Error('nothing found for ' + JSON.stringify(query));
      return fn(element, arg, visible);
    })(${find}, ${visible}, ${fn}, ${JSON.stringify(this.query)}, ${JSON.stringify(arg)})`);
  }

  count() {
    return this.page.driven.evaluate(`(${find})(${JSON.stringify(this.query)}).length`);
  }

  isVisible() {
    return this.page.driven.evaluate(`(${find})(${JSON.stringify(this.query)}).some(${visible})`);
  }

  // Until an element found is on screen (visible), or none is (hidden).
  waitFor({ state = 'visible', timeout = 30000 } = {}) {
    const shown = `(${find})(${JSON.stringify(this.query)}).some(${visible})`;
    return waitUntil(this.page.driven, state === 'hidden' ? `!${shown}` : shown, timeout, `${describe(this.query)} ${state}`);
  }

  // A click at the middle of the element, as a mouse makes it.
  async click() {
    await this.waitFor();
    const { x, y } = await this.evaluate((e) => {
      e.scrollIntoView({ block: 'center', inline: 'center' });
      const r = e.getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    });
    await this.page.driven.click(x, y);
  }

  // Replaces the field's text, as a paste over all of it would.
  async fill(text) {
    await this.evaluate((e) => { e.focus(); e.select(); });
    await this.page.driven.insertText(text);
  }

  inputValue() {
    return this.evaluate((e) => e.value);
  }

  innerText() {
    return this.evaluate((e) => e.innerText);
  }

  getAttribute(name) {
    return this.evaluate((e, n) => e.getAttribute(n), name);
  }

  // The file input given a file of this name and content, as if chosen.
  async setInputFiles({ name, buffer }) {
    await this.waitFor();
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pelmora-chosen-'));
    this.page.chosenDirs.push(dir);
    fs.writeFileSync(path.join(dir, name), buffer);
    // A selector for the element found: its path from the root.
    const css = await this.evaluate((e) => {
      const steps = [];
      for (let n = e; n.parentElement; n = n.parentElement) steps.unshift(`${n.localName}:nth-child(${[...n.parentElement.children].indexOf(n) + 1})`);
      return `html > ${steps.join(' > ')}`;
    });
    await this.page.driven.setFiles(css, [path.join(dir, name)]);
  }

  // A file dropped on the element: the drag events a drop brings, with it.
  drop(name, bytes) {
    return this.evaluate((target, [fileName, content]) => {
      const data = new DataTransfer();
      data.items.add(new File([new Uint8Array(content)], fileName));
      for (const type of ['dragenter', 'dragover', 'drop']) {
        target.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, composed: true, dataTransfer: data }));
      }
    }, [name, [...bytes]]);
  }
}

// A tab of the engine under test, with Playwright's shape where the tests
// use it: finding by role, label, text or selector, the keyboard, and what
// the page has done that a player would not see.
class Page {
  constructor(driven) {
    this.driven = driven;
    this.chosenDirs = [];
    this.closed = false;
    this.keyboard = {
      type: (text) => driven.type(text),
      press: (key) => driven.press(key),
      insertText: (text) => driven.insertText(text),
    };
  }

  get nativeDialogs() {
    return this.driven.nativeDialogs;
  }

  errors() {
    return this.driven.errors();
  }

  goto(url) {
    return this.driven.goto(url);
  }

  reload() {
    return this.driven.reload();
  }

  evaluate(fn, arg) {
    return this.driven.evaluate(`(${fn})(${JSON.stringify(arg)})`);
  }

  getByRole(role, options) {
    return new Locator(this, null).getByRole(role, options);
  }

  getByLabel(label, options) {
    return new Locator(this, null).getByLabel(label, options);
  }

  getByText(text, options) {
    return new Locator(this, null).getByText(text, options);
  }

  locator(css) {
    return new Locator(this, { css });
  }

  // Until fn(arg), run in the page (it may return a promise), is true.
  waitForFunction(fn, arg, { timeout = 30000 } = {}) {
    return waitUntil(this.driven, `(${fn})(${JSON.stringify(arg)})`, timeout, `${fn}`);
  }

  screenshot(file) {
    return this.driven.screenshot(file);
  }

  // No network any more, for what the engine can cut; the server's stop
  // does the rest.
  setOffline() {
    return this.driven.offline();
  }

  // Chromium's own protocol, for the cases that need it.
  cdp() {
    return this.driven.cdp();
  }

  async close() {
    this.closed = true;
    await this.driven.close();
    for (const dir of this.chosenDirs) fs.rmSync(dir, { recursive: true, force: true });
  }
}

// A server for the engine under test: for WebKit, with the error recorder.
export function engineServer() {
  return new Server(ENGINE === 'webkit' ? { firstScript: ERROR_RECORDER, inScripts: true } : {});
}

// Runs `play` with the pages of the server whose WebAssembly memory cannot
// grow, as when the browser has no more to give: the program's allocations
// beyond the memory it starts with fail.
export async function withMemoryThatCannotGrow(server, play) {
  const { firstScript } = server;
  server.firstScript = `${firstScript ?? ''}
{
  const Memory = WebAssembly.Memory;
  WebAssembly.Memory = function (descriptor) { return new Memory({ ...descriptor, maximum: descriptor.initial }); };
}`;
  try {
    await play();
  } finally {
    server.firstScript = firstScript;
  }
}

// One server and one browser of the engine under test for a file of tests;
// each test gets a fresh profile (no cache, no service worker) through
// newPage({ viewport, phone, colorScheme }). A test that fails leaves its
// page open: its screen is kept for a look, and the page closed.
export function setUp(test) {
  const env = { engine: ENGINE, pages: [] };
  test.before(async () => {
    env.server = await engineServer().start();
    env.browser = await launch(ENGINE);
  });
  test.afterEach(async () => {
    for (const page of env.pages.filter((p) => !p.closed)) {
      const file = path.join(os.tmpdir(), `pelmora-${ENGINE}-failed-${process.pid}-${Date.now()}.png`);
      await page.screenshot(file).then(() => console.log(`# the failed test's screen: ${file}`), () => {});
      await page.close().catch(() => {});
    }
    env.pages = [];
  });
  test.after(async () => {
    await env.browser?.close();
    await env.server?.stop();
    env.server?.remove();
  });
  env.newPage = async (options = {}) => {
    const page = new Page(await env.browser.newPage(options));
    env.pages.push(page);
    return page;
  };
  // Cases that need one engine's own protocol run in that engine alone.
  env.only = (engine, why) => (ENGINE === engine ? false : `${why}: ${engine} only`);
  return env;
}

// The box with this title: a message box is named by its title and message.
export const box = (page, title) => page.getByRole('dialog', { name: title, start: true });

// The open box with this title, once it is on screen (waiting `timeout` ms
// at most): its text, its message (a message box's, or the question's
// prompt), its accessible description, the name of its icon and what has
// the focus (the box itself, something inside it, or neither).
export async function openBox(page, title, timeout = 20000) {
  const dialog = box(page, title);
  await dialog.waitFor({ state: 'visible', timeout });
  return dialog.evaluate((d) => {
    const described = (d.getAttribute('aria-describedby') ?? '').split(/\s+/).filter(Boolean);
    const named = (e) => e?.getAttribute('aria-label') ?? e?.textContent ?? '';
    const icon = d.querySelector('[role="img"]');
    return {
      text: d.innerText,
      message: d.querySelector('.message p')?.textContent ?? d.querySelector('.prompt')?.innerText.replace(/\n+$/, '') ?? '',
      description: described.map((id) => named(document.getElementById(id))).join(' '),
      icon: icon?.getAttribute('aria-label') ?? null,
      focus: document.activeElement === d ? 'box' : d.contains(document.activeElement) ? 'inside' : 'outside',
      open: d.open,
      modal: d.matches(':modal'),
    };
  });
}

// The puzzle of the open question box: the line of its prompt that holds "○".
export async function puzzleText(page) {
  const { text } = await openBox(page, TITLES.question);
  const line = text.split('\n').find((l) => l.includes('○'));
  assert.ok(line, `no puzzle in the question box: ${JSON.stringify(text)}`);
  return line.trim();
}

// The hidden character: the one of the sentence where the puzzle has "○"
// (the sentences of these tests hold no "○" of their own).
export function hiddenOf(sentence, puzzle) {
  const s = [...sentence];
  const p = [...puzzle];
  assert.equal(p.length, s.length, `puzzle ${puzzle} does not fit sentence ${sentence}`);
  const at = p.indexOf('○');
  assert.deepEqual([...p.slice(0, at), ...p.slice(at + 1)], [...s.slice(0, at), ...s.slice(at + 1)]);
  return s[at];
}

// Dismisses the message box with this title by its OK button, after checking
// what it shows. The box has the focus itself, and its kind describes it.
export async function expectMessage(page, title, { message, icon }) {
  const shown = await openBox(page, title);
  assert.equal(shown.icon, icon, `icon of ${title}`);
  assert.equal(shown.message, message, `message of ${title}`);
  assert.equal(shown.description, icon, `the kind describes ${title}`);
  assert.ok(shown.modal, `${title} is modal`);
  assert.equal(shown.focus, 'box', `the focus on ${title}`);
  await box(page, title).getByRole('button', { name: 'OK', exact: true }).click();
  await box(page, title).waitFor({ state: 'hidden' });
}

// The end of a quiz: the closing text and the button to play again.
export async function expectEnd(page) {
  await page.getByText(THE_END, { exact: true }).waitFor({ state: 'visible' });
  assert.equal(await page.locator('dialog[open]').count(), 0);
  await page.getByRole('button', { name: 'もう一度', exact: true }).waitFor({ state: 'visible' });
}

// Once the page's service worker is active and has kept the sentence file
// the page read (only an active worker keeps it). A worker that never gets
// there fails the wait.
export async function kept(page) {
  await page.waitForFunction(async () => {
    const names = (await caches.keys()).filter((name) => name.endsWith(' sentences'));
    for (const name of names) if (await (await caches.open(name)).match('default.dat')) return true;
    return false;
  }, null, { timeout: 20000 });
}
