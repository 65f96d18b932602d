// Time from navigation to the question box on screen, each page against a
// baseline in interleaved pairs, from the same server on 127.0.0.1:
//   bare page       bare.html: the page's own style, and a static box shown
//                   once it has fetched the sentence file
//   bare + worker   the same with a minimal service worker (bare-sw.js),
//                   which keeps the page's files: the floor of any page that
//                   plays offline, on a repeat visit
//   raw module      the bare page, once a 37-byte WebAssembly module of no
//                   toolchain is compiled and called
//   minimal module  the same, once a minimal emscripten module (-Oz,
//                   MODULARIZE, no file system; minimal.c) is instantiated
//   our module      the same, once our program is instantiated (no quiz run)
//   our page        index.html, the quiz itself
// Each row is PAIRS pairs of visits, the page and its baseline, in an order
// that alternates from pair to pair; its figure is the median of the
// per-pair ratios, with their interquartile range, and the median ms. A
// first visit has a fresh profile (no cache, no service worker); a repeat
// visit is a fresh navigation (through about:blank) in the profile of a
// visit before it, once that visit's page has kept what it keeps, with the
// served files dated a month back, so that the browser's cache holds them
// as a host's Last-Modified lets it. Chromium runs unthrottled and with
// its CPU throttled 4x (as Lighthouse's mobile preset does: a learner's
// phone); Firefox and WebKit unthrottled. Goals, in Chromium: our page at
// most 1.15 x the bare page on a first visit unthrottled, 1.20 at 4x, and
// 1.10 x the bare page with a worker on a repeat visit, both ways.
// Run it pinned (run.sh does): the browsers' cores are then its own.
//   node bench/web/startup.mjs [PAIRS] [ENGINE...]     (PELMORA_WEB_DIR: the built page;
//   PELMORA_BENCH_PAGES: the pages to time, by name, comma-separated; default all)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { ENGINES, launch } from '../../tests/web/e2e/engines.mjs';
import { BUILD_DIR, Server } from '../../tests/web/e2e/lib.mjs';

const pairs = Number(process.argv[2] ?? 41);
const engines = process.argv.length > 3 ? process.argv.slice(3) : ENGINES;
const chosen = process.env.PELMORA_BENCH_PAGES?.split(',');
const here = path.dirname(fileURLToPath(import.meta.url));
const sample = fs.readFileSync(path.join(here, '../../data/default.dat'));

// The minimal module, built as our own is (emscripten's optimizer finds
// Debian's acorn through NODE_PATH).
function buildMinimal(dir) {
  execFileSync('emcc', [path.join(here, 'minimal.c'), '-Oz', '-sMODULARIZE', '-sEXPORT_NAME=createMinimal', '-sFILESYSTEM=0',
    '-sENVIRONMENT=web', '--no-entry', '-o', path.join(dir, 'minimal.js')],
  { env: { ...process.env, NODE_PATH: ['/usr/share/nodejs', process.env.NODE_PATH].filter(Boolean).join(':') }, stdio: 'inherit' });
}

// A module of no toolchain: one function, answer(), that returns 42.
const RAW_MODULE = Uint8Array.from([
  0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,  // magic, version
  0x01, 0x05, 0x01, 0x60, 0x00, 0x01, 0x7f,  // a type: () -> i32
  0x03, 0x02, 0x01, 0x00,  // one function of it
  0x07, 0x0a, 0x01, 0x06, 0x61, 0x6e, 0x73, 0x77, 0x65, 0x72, 0x00, 0x00,  // exported as "answer"
  0x0a, 0x06, 0x01, 0x04, 0x00, 0x41, 0x2a, 0x0b,  // i32.const 42
]);

// When a question box was first shown: the frame after showModal() on it,
// sent to the server. This script runs first in each page the server
// serves, inline (a script of the server's would hold up a page with a
// policy in a meta tag, which fetches nothing before the parser has read
// it); nothing else of the driver runs in the page while it loads.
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
    super({ firstScript: RECORD_SHOWN });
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

// What a page has kept once its visit is over: its worker's caches (ours
// keeps the build and then the sentence file, after its box).
const KEPT = {
  worker: 'navigator.serviceWorker.ready.then(async () => (await caches.keys()).length > 0)',
  ours: `navigator.serviceWorker.ready.then(async () => {
    const names = await caches.keys();
    return names.some((name) => name.endsWith(' sentences')) && names.some((name) => name.includes(' build '));
  })`,
};

const PAGES = {
  bare: { name: 'bare page', file: 'bare.html' },
  worker: { name: 'bare + worker', file: 'bare-sw.html', kept: KEPT.worker },
  raw: { name: 'raw module', file: 'raw.html' },
  minimal: { name: 'minimal module', file: 'minimal.html' },
  module: { name: 'our module', file: 'module.html' },
  ours: { name: 'our page', file: 'index.html', kept: KEPT.ours },
};

async function until(page, expression) {
  for (let tries = 0; !(await page.evaluate(expression).catch(() => false)); ++tries) {
    if (tries > 600) throw new Error(`waited 30 s for ${expression}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// One timed visit to `kind` at `url` in a fresh profile: the first, or a
// repeat after a visit before it has kept what it keeps.
async function timeVisit(browser, server, kind, url, { repeat, throttle }) {
  const page = await browser.newPage();
  try {
    if (throttle > 1) await (await page.cdp()).send('Emulation.setCPUThrottlingRate', { rate: throttle });
    if (repeat) {
      await server.visit(page, url);
      if (kind.kept) await until(page, kind.kept);
      await page.goto('about:blank');
    }
    return await server.visit(page, url);
  } finally {
    await page.close();
  }
}

const quantile = (values, q) => {
  const v = [...values].sort((a, b) => a - b);
  const at = (v.length - 1) * q;
  return v[Math.floor(at)] + (v[Math.ceil(at)] - v[Math.floor(at)]) * (at - Math.floor(at));
};

// `kind` against `baseline` in interleaved pairs: the median ms of each,
// and the per-pair ratios' quartiles.
async function measure(browser, server, kind, baseline, url, condition) {
  const ms = [[], []];
  for (let i = 0; i < pairs; i++) {
    const order = i % 2 ? [1, 0] : [0, 1];
    for (const which of order) ms[which].push(await timeVisit(browser, server, [baseline, kind][which], url([baseline, kind][which]), condition));
  }
  const ratios = ms[1].map((m, i) => m / ms[0][i]);
  return { ms: quantile(ms[1], 0.5), base: quantile(ms[0], 0.5), ratio: [0.25, 0.5, 0.75].map((q) => quantile(ratios, q)) };
}

// The rows: each page against the bare page (and, on a repeat visit, our
// page against the bare page with a worker too), with its goal in Chromium.
const ROWS = [
  ...['raw', 'minimal', 'module', 'ours'].map((k) => ({ visit: 'first', kind: k, baseline: 'bare', goal: k === 'ours' ? [1.15, 1.2] : null })),
  ...['worker', 'raw', 'minimal', 'module', 'ours'].map((k) => ({ visit: 'repeat', kind: k, baseline: 'bare' })),
  { visit: 'repeat', kind: 'ours', baseline: 'worker', goal: [1.1, 1.1] },
].filter(({ kind }) => !chosen || chosen.includes(kind));

const server = await new BenchServer().start();
const minimalDir = fs.mkdtempSync(path.join(os.tmpdir(), 'pelmora-minimal-'));
let missed = false;
try {
  buildMinimal(minimalDir);
  const bare = fs.readFileSync(path.join(here, 'bare.html'), 'utf8');
  const made = server.site(sample);
  for (const file of ['bare.js', 'bare-sw.js']) fs.copyFileSync(path.join(here, file), path.join(made.dir, file));
  for (const file of ['minimal.js', 'minimal.wasm']) fs.copyFileSync(path.join(minimalDir, file), path.join(made.dir, file));
  fs.writeFileSync(path.join(made.dir, 'raw.wasm'), RAW_MODULE);
  // Our program's loader: emscripten's pelmora.js in a build that has it,
  // else the page's own (written into the page, so taken from its source).
  // So too the style, which the bare page takes as a file.
  const loader = fs.existsSync(path.join(made.dir, 'pelmora.js')) ? 'pelmora.js' : 'program.js';
  for (const file of [loader, 'pelmora.css']) {
    if (!fs.existsSync(path.join(made.dir, file))) fs.copyFileSync(path.join(here, '../../web', file), path.join(made.dir, file));
  }
  // The bare page, and the same with what bare.js waits for before its box.
  const withBody = (attributes, script = '') => bare.replace('<script src="bare.js"',
    `${script ? `<script src="${script}" defer></script>\n` : ''}<script src="bare.js"${attributes}`);
  fs.writeFileSync(path.join(made.dir, 'bare.html'), bare);
  fs.writeFileSync(path.join(made.dir, 'bare-sw.html'), withBody(' data-worker="bare-sw.js"'));
  fs.writeFileSync(path.join(made.dir, 'raw.html'), withBody(' data-module="raw.wasm"'));
  fs.writeFileSync(path.join(made.dir, 'minimal.html'), withBody('', 'minimal.js'));
  fs.writeFileSync(path.join(made.dir, 'module.html'), withBody(loader === 'program.js' ? ' data-module="pelmora.wasm"' : '', loader));
  const monthAgo = new Date(Date.now() - 30 * 24 * 3600 * 1000);
  for (const name of fs.readdirSync(made.dir)) fs.utimesSync(path.join(made.dir, name), monthAgo, monthAgo);
  const url = (kind) => made.url.replace('index.html', kind.file);

  const conditions = (engine) => (engine === 'chromium' ? [1, 4] : [1]);
  const figures = {};
  for (const engine of engines) {
    let browser;
    try {
      browser = await launch(engine);
      for (const throttle of conditions(engine)) {
        for (const row of ROWS) {
          const figure = await measure(browser, server, PAGES[row.kind], PAGES[row.baseline], url,
            { repeat: row.visit === 'repeat', throttle });
          figures[`${engine} ${throttle} ${row.visit} ${row.kind} ${row.baseline}`] = figure;
        }
      }
    } catch (error) {
      console.error(`${engine}: ${error.stack}`);
      missed ||= engine === 'chromium';
    } finally {
      try {
        await browser?.close();
      } catch {
        // a driver that stopped answering
      }
    }
  }

  console.log(`page: ${BUILD_DIR}; sample ${sample.length} bytes; ${pairs} pairs a row`);
  console.log('ms to the question box (page / baseline), median of the per-pair ratios [interquartile range]');
  const columns = engines.flatMap((engine) => conditions(engine).map((throttle) => ({ engine, throttle })));
  console.log(['visit   page            against       ',
    ...columns.map(({ engine, throttle }) => `${engine}${throttle > 1 ? ` ${throttle}x` : ''}`.padEnd(34))].join(''));
  for (const row of ROWS) {
    let line = `${row.visit.padEnd(8)}${PAGES[row.kind].name.padEnd(16)}${PAGES[row.baseline].name.padEnd(14)}`;
    for (const { engine, throttle } of columns) {
      const figure = figures[`${engine} ${throttle} ${row.visit} ${row.kind} ${row.baseline}`];
      if (!figure) {
        line += '-'.padEnd(34);
        continue;
      }
      const [low, ratio, high] = figure.ratio;
      let cell = `${figure.ms.toFixed(0)}/${figure.base.toFixed(0)} ${ratio.toFixed(2)} [${low.toFixed(2)}-${high.toFixed(2)}]`;
      const goal = engine === 'chromium' && row.goal?.[throttle > 1 ? 1 : 0];
      if (goal) {
        missed ||= ratio > goal;
        cell += ratio > goal ? ' >' : ' ok';
      }
      line += cell.padEnd(34);
    }
    console.log(line);
  }
} finally {
  await server.stop();
  server.remove();
  fs.rmSync(minimalDir, { recursive: true, force: true });
}
process.exit(missed ? 1 : 0);
