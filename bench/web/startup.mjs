// Time from navigation to the question box on screen, in headless Chromium:
// the page against a bare page that shows the same box from static HTML
// (bare.html, with the page's own style), both from the same server on
// 127.0.0.1, in paired runs; each run a first visit (fresh context: no
// cache, no service worker). With the sample, the bare page shows the box at
// once; with a 7 MB sentence file, once it has fetched that file.
// Goals: median ratio at most 1.2 (sample) and 1.3 (7 MB).
//   node bench/web/startup.mjs [PAIRS]      (PELMORA_WEB_DIR: the built page)
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { BUILD_DIR, Server, launch } from '../../tests/web/e2e/lib.mjs';

const pairs = Number(process.argv[2] ?? 15);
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

// When a question box was first shown: the frame after showModal() on it,
// told on the console. Nothing is run in the page while it loads, so the
// timing takes none of the page's time (waiting in the page for a value
// would run the driver's own script there, amid the start).
const RECORD_SHOWN = () => {
  const showModal = HTMLDialogElement.prototype.showModal;
  let told = false;
  HTMLDialogElement.prototype.showModal = function () {
    showModal.call(this);
    if (this.classList.contains('question') && !told) {
      told = true;
      requestAnimationFrame(() => console.log(`question shown ${performance.now()}`));
    }
  };
};

async function timeToQuestion(browser, url) {
  const context = await browser.newContext();
  await context.addInitScript(RECORD_SHOWN);
  const page = await context.newPage();
  const shown = page.waitForEvent('console', { predicate: (m) => m.text().startsWith('question shown '), timeout: 60000 });
  await page.goto(url, { waitUntil: 'commit' });
  const ms = Number((await shown).text().split(' ')[2]);
  await context.close();
  return ms;
}

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};

const server = await new Server().start();
const browser = await launch();
let missed = false;
try {
  console.log(`page: ${BUILD_DIR}; ${pairs} pairs each; ms from navigation to the question box on screen`);
  console.log('file     bytes      page ms  bare ms  median ratio  goal');
  for (const { name, bytes, goal, query } of [
    { name: 'sample', bytes: sample, goal: 1.2, query: '' },
    { name: '7 MB', bytes: bigFile(), goal: 1.3, query: '?fetch' },
  ]) {
    const site = server.site(bytes);
    for (const file of ['bare.html', 'bare.js']) fs.copyFileSync(path.join(here, file), path.join(site.dir, file));
    const bare = site.url.replace('index.html', `bare.html${query}`);
    await timeToQuestion(browser, site.url);  // one uncounted run of each
    await timeToQuestion(browser, bare);
    const page = [];
    const plain = [];
    const ratios = [];
    for (let i = 0; i < pairs; i++) {
      // Each pair starts with the other page in turn.
      const [a, b] = i % 2 ? [bare, site.url] : [site.url, bare];
      const first = await timeToQuestion(browser, a);
      const second = await timeToQuestion(browser, b);
      const [p, q] = i % 2 ? [second, first] : [first, second];
      page.push(p);
      plain.push(q);
      ratios.push(p / q);
    }
    const ratio = median(ratios);
    missed ||= ratio > goal;
    console.log(`${name.padEnd(8)} ${String(bytes.length).padStart(8)}  ${median(page).toFixed(1).padStart(8)} ` +
      `${median(plain).toFixed(1).padStart(8)}  ${ratio.toFixed(3).padStart(12)}  ${goal} ${ratio > goal ? 'missed' : 'met'}`);
  }
} finally {
  await browser.close();
  await server.stop();
  server.remove();
}
process.exit(missed ? 1 : 0);
