// Time from navigation to the question box on screen, in each engine, for
// four pages from the same server on 127.0.0.1, so that each cost shows
// apart:
//   bare page       bare.html: the page's own style, and a static box shown
//                   once it has fetched the sentence file
//   minimal module  the same, once a minimal emscripten module (-Oz,
//                   MODULARIZE, no file system; minimal.c) is instantiated
//   our module      the same, once our pelmora.js and pelmora.wasm are
//                   instantiated (no quiz run)
//   our page        index.html, the quiz itself
// In paired runs: each run visits every page, in an order that turns from
// run to run, and each page's figure is the median of its ratios to the bare
// page of the same run. A first visit has a fresh profile (no cache, no
// service worker); a repeat visit is the third of the same profile, with
// the caches and the service worker of the two before it. Each page is
// timed with the sample and, on first visits, with a 7 MB sentence file.
// Goals, in Chromium: our page at most 1.2 (sample) and 1.3 (7 MB) on a
// first visit, 1.1 on a repeat visit; the other engines' figures are shown
// beside them.
//   node bench/web/startup.mjs [PAIRS] [ENGINE...]     (PELMORA_WEB_DIR: the built page)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { ENGINES, launch } from '../../tests/web/e2e/engines.mjs';
import { BUILD_DIR, Server } from '../../tests/web/e2e/lib.mjs';

const pairs = Number(process.argv[2] ?? 15);
const engines = process.argv.length > 3 ? process.argv.slice(3) : ENGINES;
const here = path.dirname(fileURLToPath(import.meta.url));
const sample = fs.readFileSync(path.join(here, '../../data/default.dat'));

// 7 MB of code page 932 sentences: the sample's, numbered on and on.
function bigFile() {
  const lines = sample.toString('latin1').split(/\r?\n/).filter((l) => /^S\d+=/.test(l)).map((l) => l.replace(/^S\d+=/, ''));
  const parts = [];
  let size = 0;
  for (let n = 1; size < 7 * 1024 * 1024; n++) {
    const line = Buffer.from(`S${n}=${lines[n % lines.length]}\r\n`, 'latin1');
    parts.push(line);
    size += line.length;
  }
  return Buffer.concat([Buffer.from(`[Sentences]\r\nMaxLen=64\r\nMaxEntryNum=${parts.length}\r\n`), ...parts]);
}

// The minimal module, built as our own is (emscripten's optimizer finds
// Debian's acorn through NODE_PATH).
function buildMinimal(dir) {
  execFileSync('emcc', [path.join(here, 'minimal.c'), '-Oz', '-sMODULARIZE', '-sEXPORT_NAME=createMinimal', '-sFILESYSTEM=0',
    '-sENVIRONMENT=web', '--no-entry', '-o', path.join(dir, 'minimal.js')],
  { env: { ...process.env, NODE_PATH: ['/usr/share/nodejs', process.env.NODE_PATH].filter(Boolean).join(':') }, stdio: 'inherit' });
}

// When a question box was first shown: the frame after showModal() on it,
// sent to the server. This script runs first in each page the server serves;
// nothing else of the driver runs in the page while it loads, so the timing
// takes none of the page's time.
const RECORD_SHOWN = `(() => {
  const showModal = HTMLDialogElement.prototype.showModal;
  let told = false;
  HTMLDialogElement.prototype.showModal = function () {
    showModal.call(this);
    if (this.classList.contains('question') && !told) {
      told = true;
      requestAnimationFrame(() => navigator.sendBeacon('/shown', String(performance.now())));
    }
  };
})();
`;

// The server, which also takes each page's word that its box is shown.
class BenchServer extends Server {
  constructor() {
    // In the page itself: a script of the server's blocks the parser until
    // it arrives, and a page whose security policy is in a meta tag, as
    // ours is, fetches nothing before the parser has read the policy, so
    // such a script would hold up our page's downloads and not the bare
    // page's.
    super({ firstScript: RECORD_SHOWN, inline: true });
    this.waiting = null;
  }

  serve(req, res) {
    if (req.method === 'POST' && req.url === '/shown') {
      let body = '';
      req.on('data', (d) => { body += d; });
      req.on('end', () => {
        res.writeHead(204);
        res.end();
        this.waiting?.(Number(body));
        this.waiting = null;
      });
      return;
    }
    super.serve(req, res);
  }

  // The ms a visit to `url` took to show its box.
  async visit(page, url) {
    let timer;
    const shown = new Promise((resolve, reject) => {
      this.waiting = resolve;
      timer = setTimeout(() => reject(new Error(`no question box shown at ${url}`)), 60000);
    });
    await page.goto(url);
    try {
      return await shown;
    } finally {
      clearTimeout(timer);
    }
  }
}

const KINDS = [
  { name: 'bare page', file: 'bare.html' },
  { name: 'minimal module', file: 'minimal.html' },
  { name: 'our module', file: 'module.html' },
  { name: 'our page', file: 'index.html', worker: true },
];

// What a page does once its box is on screen (our page registers its
// worker and hands it the sentence file) is over before a learner comes
// back: each visit before the timed one is given this long.
const settle = () => new Promise((resolve) => setTimeout(resolve, 1000));

// A page timed on a first visit, or on a repeat visit after two others.
async function timeVisit(browser, server, kind, url, repeat) {
  const page = await browser.newPage();
  try {
    let ms = await server.visit(page, url);
    if (repeat) {
      if (kind.worker) await page.evaluate('navigator.serviceWorker.ready.then(() => true)');
      await settle();
      await server.visit(page, url);
      await settle();
      ms = await server.visit(page, url);
    }
    return ms;
  } finally {
    await page.close();
  }
}

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};

// Each kind's median ms and median ratio to the bare page, over paired runs.
async function measure(browser, server, kinds, urls, repeat) {
  const ms = kinds.map(() => []);
  for (let k = 0; k < kinds.length; k++) await timeVisit(browser, server, kinds[k], urls[k], repeat);  // uncounted
  for (let i = 0; i < pairs; i++) {
    const run = [];
    for (let j = 0; j < kinds.length; j++) {
      const k = (i + j) % kinds.length;
      run[k] = await timeVisit(browser, server, kinds[k], urls[k], repeat);
    }
    run.forEach((m, k) => ms[k].push(m));
  }
  return kinds.map((_, k) => ({ ms: median(ms[k]), ratio: median(ms[k].map((m, i) => m / ms[0][i])) }));
}

const server = await new BenchServer().start();
const minimalDir = fs.mkdtempSync(path.join(os.tmpdir(), 'pelmora-minimal-'));
let missed = false;
try {
  buildMinimal(minimalDir);
  const bare = fs.readFileSync(path.join(here, 'bare.html'), 'utf8');
  const site = (bytes) => {
    const made = server.site(bytes);
    for (const file of ['bare.js', 'minimal.js', 'minimal.wasm']) {
      fs.copyFileSync(path.join(file.startsWith('minimal') ? minimalDir : here, file), path.join(made.dir, file));
    }
    // The bare page, and the same loading a module before its own script.
    const withModule = (script) => bare.replace('<script src="bare.js"', `<script src="${script}" defer></script>\n<script src="bare.js"`);
    fs.writeFileSync(path.join(made.dir, 'bare.html'), bare);
    fs.writeFileSync(path.join(made.dir, 'minimal.html'), withModule('minimal.js'));
    fs.writeFileSync(path.join(made.dir, 'module.html'), withModule('pelmora.js'));
    return made;
  };
  const small = site(sample);
  const large = site(bigFile());
  const address = (made, file, query = '') => made.url.replace('index.html', file) + query;
  const rows = [
    ...['first', 'repeat'].flatMap((visit) => KINDS.map((kind, k) => ({
      file: 'sample', visit, kind, k, goal: kind.worker ? { first: 1.2, repeat: 1.1 }[visit] : null,
    }))),
    { file: '7 MB', visit: 'first', kind: KINDS[0], k: 0 },
    { file: '7 MB', visit: 'first', kind: KINDS[3], k: 1, goal: 1.3 },
  ];
  // An engine whose driver fails (WebKit's has been seen to stop answering
  // on a loaded machine) is said, and the others are still printed.
  const figures = {};
  for (const engine of engines) {
    let browser;
    try {
      browser = await launch(engine);
      const sampleUrls = KINDS.map((kind) => address(small, kind.file));
      const largeKinds = [KINDS[0], KINDS[3]];
      const largeUrls = [address(large, 'bare.html'), address(large, 'index.html')];
      figures[engine] = {
        'sample first': await measure(browser, server, KINDS, sampleUrls, false),
        'sample repeat': await measure(browser, server, KINDS, sampleUrls, true),
        '7 MB first': await measure(browser, server, largeKinds, largeUrls, false),
      };
    } catch (error) {
      console.error(`${engine}: ${error.message}`);
      missed ||= engine === 'chromium';
    } finally {
      try {
        await browser?.close();
      } catch {
        // a driver that stopped answering
      }
    }
  }

  console.log(`page: ${BUILD_DIR}; sample ${sample.length} bytes, 7 MB file ${fs.statSync(path.join(large.dir, 'default.dat')).size} bytes`);
  console.log(`ms from navigation to the question box on screen, and the ratio to the bare page: medians of ${pairs} paired runs`);
  console.log(['file    visit   page           ', ...engines.map((e) => `${e.padStart(9)} ms  ratio`), ' goal (chromium)'].join(''));
  for (const { file, visit, kind, k, goal } of rows) {
    let line = `${file.padEnd(8)}${visit.padEnd(8)}${kind.name.padEnd(15)}`;
    for (const engine of engines) {
      const { ms, ratio } = figures[engine]?.[`${file} ${visit}`][k] ?? { ms: NaN, ratio: NaN };
      line += `${ms.toFixed(1).padStart(12)}  ${ratio.toFixed(3).padStart(5)}`;
    }
    if (goal && figures.chromium) {
      const ratio = figures.chromium[`${file} ${visit}`][k].ratio;
      missed ||= ratio > goal;
      line += `  ${goal} ${ratio > goal ? 'missed' : 'met'}`;
    }
    console.log(line);
  }
} finally {
  await server.stop();
  server.remove();
  fs.rmSync(minimalDir, { recursive: true, force: true });
}
process.exit(missed ? 1 : 0);
