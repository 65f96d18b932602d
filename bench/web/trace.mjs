// Where the page's thread spends a first visit until the question box is on
// screen, in Chromium with its CPU throttled (4x unless told): a
// performance trace of our page and of the bare page, each visited RUNS
// times in a fresh profile, and for each the median ms of the renderer's
// main thread by kind of work (its top-level tasks split by what runs in
// them), with the time to the box. Run it pinned, as run.sh runs the
// benchmark.
//   node bench/web/trace.mjs [RUNS] [RATE]     (PELMORA_WEB_DIR: the built page;
//   PELMORA_TRACE_NAMES=1 splits the WebAssembly's work by the engine's names for it)
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { CHROMIUM_LAUNCH } from '../../tests/web/e2e/engines.mjs';
import { Server } from '../../tests/web/e2e/lib.mjs';

// The tests' own puppeteer, installed beside them.
const puppeteer = createRequire(new URL('../../tests/web/e2e/', import.meta.url))('puppeteer-core');

const runs = Number(process.argv[2] ?? 9);
const rate = Number(process.argv[3] ?? 4);
const here = path.dirname(fileURLToPath(import.meta.url));

// The frame after the first question box is shown, marked for the trace.
const MARK_SHOWN = `(() => {
  const showModal = HTMLDialogElement.prototype.showModal;
  HTMLDialogElement.prototype.showModal = function () {
    showModal.call(this);
    if (this.classList.contains('question')) requestAnimationFrame(() => performance.mark('pelmora-shown'));
  };
})();`;

// What a trace event is, as the work it stands for.
function kindOf(event) {
  const { name, args } = event;
  if (name === 'EvaluateScript' || name === 'v8.evaluateModule') return `script ${(args?.data?.url ?? '').replace(/^.*\//, '') || 'inline'}`;
  if (/^v8\.(compile|parseOnBackground)|^V8\.(Compile|Parse)/.test(name)) return 'script compile';
  if (/wasm/i.test(name)) return process.env.PELMORA_TRACE_NAMES ? `WebAssembly ${name}` : 'WebAssembly';
  if (name === 'FunctionCall' || name === 'V8.Execute' || name === 'TimerFire' || name === 'FireAnimationFrame') return 'script run (callbacks)';
  if (name === 'ParseHTML') return 'parse HTML';
  if (name === 'ParseAuthorStyleSheet') return 'parse style';
  if (name === 'UpdateLayoutTree' || name === 'RecalculateStyles') return 'style';
  if (name === 'Layout') return 'layout';
  if (/^(Paint|PrePaint|Layerize|Commit|UpdateLayer|CompositeLayers)$/.test(name)) return 'paint';
  if (/^(ResourceReceiveResponse|ResourceReceivedData|ResourceFinish|ResourceSendRequest)$/.test(name)) return 'network events';
  if (name === 'GCEvent' || /^(MinorGC|MajorGC|V8\.GC)/.test(name)) return 'garbage collection';
  return null;
}

// The main thread's ms by kind until the mark, and the mark's time, from a trace.
function summarize(trace) {
  const events = trace.traceEvents;
  const main = events.find((e) => e.name === 'thread_name' && e.args?.name === 'CrRendererMain' &&
    events.some((m) => m.pid === e.pid && m.name === 'pelmora-shown'));
  const start = events.find((e) => e.pid === main.pid && e.name === 'navigationStart')?.ts ??
    Math.min(...events.filter((e) => e.pid === main.pid && e.ts > 0).map((e) => e.ts));
  const shown = events.find((e) => e.pid === main.pid && e.name === 'pelmora-shown').ts;
  const mine = events.filter((e) => e.pid === main.pid && e.tid === main.tid && e.ph === 'X' && e.ts >= start && e.ts <= shown);
  const tasks = mine.filter((e) => e.name === 'RunTask');
  const by = {};
  let busy = 0;
  for (const task of tasks) {
    busy += task.dur;
    // Each known kind of work by its own time, less that of the known work
    // nested in it (an inline script runs inside the parse of the page).
    const inside = mine.filter((e) => e !== task && e.ts >= task.ts && e.ts + e.dur <= task.ts + task.dur && kindOf(e))
      .sort((x, y) => x.ts - y.ts || y.dur - x.dur);
    const open = [];
    let known = 0;
    for (const e of inside) {
      while (open.length && open.at(-1).ts + open.at(-1).dur <= e.ts) open.pop();
      if (open.length) by[kindOf(open.at(-1))] -= e.dur;
      else known += e.dur;
      by[kindOf(e)] = (by[kindOf(e)] ?? 0) + e.dur;
      open.push(e);
    }
    by['other work in tasks'] = (by['other work in tasks'] ?? 0) + Math.max(0, task.dur - known);
  }
  return { shown: (shown - start) / 1000, busy: busy / 1000, by: Object.fromEntries(Object.entries(by).map(([k, v]) => [k, v / 1000])) };
}

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};

const server = await new Server({ firstScript: MARK_SHOWN }).start();
const browser = await puppeteer.launch(CHROMIUM_LAUNCH);
try {
  const site = server.site(fs.readFileSync(path.join(here, '../../data/default.dat')));
  for (const file of ['bare.js', 'bare.html']) fs.copyFileSync(path.join(here, file), path.join(site.dir, file));
  if (!fs.existsSync(path.join(site.dir, 'pelmora.css'))) fs.copyFileSync(path.join(here, '../../web/pelmora.css'), path.join(site.dir, 'pelmora.css'));
  const results = { 'bare page': [], 'our page': [] };
  for (let i = 0; i < runs; i++) {
    for (const [name, file] of i % 2 ? [['our page', 'index.html'], ['bare page', 'bare.html']] : [['bare page', 'bare.html'], ['our page', 'index.html']]) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      const cdp = await page.createCDPSession();
      await cdp.send('Emulation.setCPUThrottlingRate', { rate });
      await page.tracing.start({ categories: ['devtools.timeline', 'blink.user_timing', 'v8', 'disabled-by-default-devtools.timeline', 'v8.wasm'] });
      await page.goto(site.url.replace('index.html', file));
      await page.waitForFunction(() => performance.getEntriesByName('pelmora-shown').length > 0, { timeout: 60000 });
      await new Promise((resolve) => setTimeout(resolve, 100));  // the mark reaches the trace
      results[name].push(summarize(JSON.parse(Buffer.from(await page.tracing.stop()).toString("utf8"))));
      await context.close();
    }
  }
  console.log(`Chromium, CPU ${rate}x, first visits, medians of ${runs} runs: the main thread's ms until the question box is on screen`);
  const kinds = [...new Set(Object.values(results).flatMap((list) => list.flatMap((r) => Object.keys(r.by))))].sort();
  console.log(`${''.padEnd(28)}${Object.keys(results).map((n) => n.padStart(12)).join('')}`);
  const line = (label, of) => console.log(`${label.padEnd(28)}${Object.values(results).map((list) => median(list.map(of)).toFixed(1).padStart(12)).join('')}`);
  line('box on screen', (r) => r.shown);
  line('main thread busy', (r) => r.busy);
  for (const kind of kinds) line(`  ${kind}`, (r) => r.by[kind] ?? 0);
} finally {
  await browser.close();
  await server.stop();
  server.remove();
}
