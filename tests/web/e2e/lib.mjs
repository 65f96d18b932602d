// What the end-to-end tests share: a static server on 127.0.0.1 that serves
// copies of the built page, each with a default.dat of the test's own, the
// system's Chromium through Playwright, and the boxes as a player sees them.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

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

// Serves each site made by site() under /sN/, as any static host would:
// files with their types, 404 for what is missing. Starts on a free port.
export class Server {
  constructor() {
    this.sites = [];
    this.broken = new Set();  // addresses whose requests are cut off, as by a failing network
    this.oversized = new Map();  // address -> size of a file of that many bytes, made as it is sent
    this.slow = new Map();  // address -> milliseconds its answer waits
    this.headers = () => ({});  // (address) -> headers a host adds, such as Cache-Control
    this.failing = new Map();  // address -> the HTTP status it answers with
    this.cutOff = new Set();  // addresses whose answers break off half-way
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
    if (this.failing.has(url.pathname)) {
      res.writeHead(this.failing.get(url.pathname), { 'Content-Type': 'text/plain' });
      res.end('failed');
      return;
    }
    if (this.cutOff.has(url.pathname)) {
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
        res.writeHead(404, { 'Content-Type': 'text/plain' });
        res.end('not found');
        return;
      }
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream',
        'Last-Modified': fs.statSync(file).mtime.toUTCString(),
        ...this.headers(url.pathname),
      });
      res.end(bytes);
    });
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

  async stop() {
    this.http.closeAllConnections();
    await new Promise((resolve) => this.http.close(resolve));
  }

  remove() {
    fs.rmSync(this.tmp, { recursive: true, force: true });
  }
}

// Debian's Chromium, headless; nothing downloaded.
export function launch() {
  return chromium.launch({
    executablePath: process.env.PELMORA_CHROMIUM ?? '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
}

// One server and one browser for a file of tests; each test gets a fresh
// context (no cache, no service worker) through newPage(). A page that calls
// the browser's own alert, confirm or prompt fails the test.
export function setUp(test) {
  const env = {};
  test.before(async () => {
    env.server = await new Server().start();
    env.browser = await launch();
  });
  test.after(async () => {
    await env.browser?.close();
    await env.server?.stop();
    env.server?.remove();
  });
  env.newPage = async (options = {}) => {
    const context = await env.browser.newContext({ locale: 'ja-JP', ...options });
    const page = await context.newPage();
    page.nativeDialogs = [];
    page.on('dialog', (dialog) => {
      page.nativeDialogs.push(`${dialog.type()}: ${dialog.message()}`);
      dialog.dismiss().catch(() => {});
    });
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    return page;
  };
  return env;
}

// The box with this title: the error box is an alert dialog.
export const box = (page, title) => page.getByRole(title === TITLES.error ? 'alertdialog' : 'dialog', { name: title, exact: true });

// The open box with this title, once it is on screen: its text, its
// message (a message box's, or the question's prompt), its accessible
// description and the name of its icon.
export async function openBox(page, title) {
  const dialog = box(page, title);
  await dialog.waitFor({ state: 'visible', timeout: 20000 });
  return dialog.evaluate((d) => {
    const described = (d.getAttribute('aria-describedby') ?? '').split(/\s+/).filter(Boolean);
    const named = (e) => e?.getAttribute('aria-label') ?? e?.textContent ?? '';
    const icon = d.querySelector('[role="img"]');
    return {
      text: d.innerText,
      message: d.querySelector('.message p')?.textContent ?? d.querySelector('.prompt')?.innerText ?? '',
      description: described.map((id) => named(document.getElementById(id))).join(' '),
      icon: icon?.getAttribute('aria-label') ?? null,
      focusInside: d.contains(document.activeElement) && document.activeElement !== d,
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
// what it shows.
export async function expectMessage(page, title, { message, icon }) {
  const shown = await openBox(page, title);
  assert.equal(shown.icon, icon, `icon of ${title}`);
  assert.equal(shown.message, message, `message of ${title}`);
  assert.equal(shown.description, `${icon} ${message}`, `the kind and the message describe ${title}`);
  assert.ok(shown.modal, `${title} is modal`);
  assert.ok(shown.focusInside, `focus inside ${title}`);
  await box(page, title).getByRole('button', { name: 'OK', exact: true }).click();
  await box(page, title).waitFor({ state: 'hidden' });
}

// The end of a quiz: the closing text and the button to play again.
export async function expectEnd(page) {
  await page.getByText(THE_END, { exact: true }).waitFor({ state: 'visible' });
  assert.equal(await page.locator('dialog[open]').count(), 0);
  await page.getByRole('button', { name: 'もう一度', exact: true }).waitFor({ state: 'visible' });
}
