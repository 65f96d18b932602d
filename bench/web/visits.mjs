// What a learner's browser downloads, in Chromium, from a host that
// compresses each file with gzip -9 and sends Last-Modified: a first visit
// (a fresh profile, until the service worker has kept what offline play
// needs), and the update to a build whose page alone changed (from the
// worker's look for a new build until it has taken over). Each answer with
// a body counts its file's compressed size; an answer without one counts 0.
//   node bench/web/visits.mjs     (PELMORA_WEB_DIR: the built page)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch } from '../../tests/web/e2e/engines.mjs';
import { Server, makeNextBuild, utf8File } from '../../tests/web/e2e/lib.mjs';

const server = await new Server().start();
const browser = await launch('chromium');
try {
  const site = server.site(utf8File('駅までは歩いて十分ぐらいです。'));
  const folder = new URL('./', site.url).pathname;
  const packed = new Map();
  const bytesSince = (from) => server.answered.slice(from)
    .filter(([address, status]) => status === 200 && address.startsWith(folder))
    .reduce((sum, [address]) => {
      const file = path.join(site.dir, address.slice(folder.length) || 'index.html');
      if (!packed.has(address)) packed.set(address, zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length);
      return sum + packed.get(address);
    }, 0);
  const until = async (page, expression) => {
    for (let tries = 0; !(await page.evaluate(expression).catch(() => false)); ++tries) {
      if (tries > 600) throw new Error(`waited 30 s for ${expression}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  };

  const page = await browser.newPage();
  await page.goto(site.url);
  await until(page, `(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration?.active || registration.installing) return false;
    const names = await caches.keys();
    return names.some((name) => name.endsWith(' sentences')) && names.some((name) => name.includes(' build '));
  })()`);
  const first = bytesSince(0);

  makeNextBuild(site.dir);
  packed.clear();
  const from = server.answered.length;
  await page.evaluate(`(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    const worker = registration.installing ?? registration.waiting;
    if (worker) await new Promise((resolve) => {
      const settled = () => ['activated', 'redundant'].includes(worker.state) && resolve();
      worker.addEventListener('statechange', settled);
      settled();
    });
  })()`);
  const update = bytesSince(from);
  console.log(`${'first visit'.padEnd(22)} ${String(first).padStart(19)}  (gzip, with what the service worker keeps)`);
  console.log(`${'update, the page only'.padEnd(22)} ${String(update).padStart(19)}  (gzip, the worker's new build)`);
} finally {
  await browser.close();
  await server.stop();
  server.remove();
}
