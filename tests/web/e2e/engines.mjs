// The three browser engines behind one small interface, each through the
// protocol it speaks here: Debian's Chromium (the DevTools protocol) and
// Firefox ESR (WebDriver BiDi) through puppeteer-core, and WebKitGTK's
// MiniBrowser through WebKitWebDriver (WebDriver's HTTP commands, sent by
// hand), under an X server of its own.
//
// launch(engine) gives a browser; browser.newPage({ viewport, phone,
// colorScheme }) a tab in a fresh profile (no cache, no service worker), with:
//   goto(url), reload(), evaluate(expression), click(x, y), type(text),
//   press(key), insertText(text), setFiles(css, paths), screenshot(file),
//   offline(), close(), errors() (uncaught exceptions and refused content),
//   nativeDialogs (alert, confirm and prompt, each dismissed), and on
//   Chromium cdp() for what only its own protocol does.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';

export const ENGINES = ['chromium', 'firefox', 'webkit'];

const DEFAULT_VIEWPORT = { width: 1280, height: 720 };

// The environment a browser starts in: the caller's, with a UTF-8 locale of
// the tests' choosing, as a desktop has one (in the C locale Chromium cannot
// name a chosen file whose name is not ASCII).
function browserEnv(lang = 'C.UTF-8') {
  const env = Object.fromEntries(Object.entries(process.env).filter(([name]) => !/^(LC_|LANGUAGE$)/.test(name)));
  return { ...env, LANG: lang };
}

export async function launch(engine) {
  if (engine === 'chromium') return launchChromium();
  if (engine === 'firefox') return launchFirefox();
  if (engine === 'webkit') return launchWebKit();
  throw new Error(`no engine ${engine}: one of ${ENGINES.join(', ')}`);
}

const nativeDialog = (page, type, message) => page.nativeDialogs.push(`${type}: ${message}`);

// A page of puppeteer's in a context of its own, for either engine.
async function puppeteerPage(context, own) {
  const page = await context.newPage();
  const errors = [];
  const driven = {
    errors: async () => errors,
    nativeDialogs: [],
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: (expression) => page.evaluate(expression),
    click: (x, y) => page.mouse.click(x, y),
    type: (text) => page.keyboard.type(text),
    press: (key) => page.keyboard.press(key),
    async setFiles(css, paths) {
      await (await page.$(css)).uploadFile(...paths);
    },
    screenshot: (file) => page.screenshot({ path: file }),
    offline: async () => {},
    close: () => context.close(),
    ...own(page),
  };
  page.on('dialog', (dialog) => {
    nativeDialog(driven, dialog.type(), dialog.message());
    dialog.dismiss().catch(() => {});
  });
  page.on('pageerror', (error) => errors.push(error.message ?? String(error)));
  return { page, driven };
}

const puppeteer = async () => (await import('puppeteer-core')).default;

// How Chromium is started, headless, for the tests and the benchmarks: on a
// closed network (nothing of its own fetched), in Japanese, and without its
// sandbox only where it runs as root, which the sandbox refuses.
export const CHROMIUM_LAUNCH = {
  executablePath: process.env.PELMORA_CHROMIUM ?? '/usr/bin/chromium',
  env: browserEnv(),
  headless: true,
  defaultViewport: null,
  args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--lang=ja-JP',
    '--accept-lang=ja-JP,ja'],
};

async function launchChromium() {
  const browser = await (await puppeteer()).launch(CHROMIUM_LAUNCH);
  return {
    close: () => browser.close(),
    async newPage({ viewport = DEFAULT_VIEWPORT, phone = false, colorScheme = 'light' } = {}) {
      const context = await browser.createBrowserContext();
      const { page, driven } = await puppeteerPage(context, (p) => ({
        insertText: (text) => p.keyboard.sendCharacter(text),
        offline: () => p.setOfflineMode(true),
        cdp: () => p.createCDPSession(),
      }));
      await page.setViewport({ ...viewport, isMobile: phone, hasTouch: phone });
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: colorScheme }]);
      return driven;
    },
  };
}

// Firefox has no way to change the colours a page is asked for once it runs:
// one browser for each, started when first asked for.
async function launchFirefox() {
  const pptr = await puppeteer();
  const browsers = new Map();
  const browserFor = (colorScheme) => {
    if (!browsers.has(colorScheme)) {
      browsers.set(colorScheme, pptr.launch({
        browser: 'firefox',
        executablePath: process.env.PELMORA_FIREFOX ?? '/usr/bin/firefox-esr',
        env: browserEnv(),
        headless: true,
        defaultViewport: null,
        extraPrefsFirefox: {
          'intl.accept_languages': 'ja-JP, ja',
          // As Firefox has it, not as puppeteer sets it: a page from disk
          // reads no other file beside it.
          'security.fileuri.strict_origin_policy': true,
          'layout.css.prefers-color-scheme.content-override': colorScheme === 'dark' ? 0 : 1,
        },
      }));
    }
    return browsers.get(colorScheme);
  };
  return {
    async close() {
      for (const browser of browsers.values()) await (await browser).close();
    },
    async newPage({ viewport = DEFAULT_VIEWPORT, colorScheme = 'light' } = {}) {
      const context = await (await browserFor(colorScheme)).createBrowserContext();
      const { page, driven } = await puppeteerPage(context, (p) => ({
        insertText: (text) => p.evaluate(insertTextScript(text)),
      }));
      await page.setViewport(viewport);
      return driven;
    },
  };
}

// Text put in as an input method or a paste puts it: at once, through the
// editor, which keeps the field's limits.
const insertTextScript = (text) => `document.execCommand('insertText', false, ${JSON.stringify(text)})`;

// What WebKit's pages run before their own scripts (the test server puts it
// first in each page it serves to WebKit, and atop each script): WebKit's
// driver tells of no error, so the page keeps them for the tests to read.
export const ERROR_RECORDER = `if (!window.__pelmoraErrors) (() => {
  const errors = [];
  Object.defineProperty(window, '__pelmoraErrors', { value: errors });
  addEventListener('error', (e) => { if (e instanceof ErrorEvent) errors.push(e.message); }, true);
  addEventListener('unhandledrejection', (e) => errors.push(String(e.reason?.message ?? e.reason)));
  document.addEventListener('securitypolicyviolation', (e) => errors.push(\`refused by the security policy: \${e.violatedDirective} \${e.blockedURI}\`));
})();
`;

const freePort = () => new Promise((resolve, reject) => {
  const server = net.createServer();
  server.on('error', reject);
  server.listen(0, '127.0.0.1', () => {
    const { port } = server.address();
    server.close(() => resolve(port));
  });
});

// An X server on a display it chooses itself. It never resets: by default
// Xvfb does when its last client leaves, as each case's browser does, and
// the next case's browser, connecting at that moment, then finds no display
// while its driver waits for it for ever.
async function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1400x900x24', '-nolisten', 'tcp', '-noreset'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  let stderr = '';
  xvfb.stderr.on('data', (d) => { stderr += d; });
  const display = await new Promise((resolve, reject) => {
    let out = '';
    xvfb.stdio[3].on('data', (d) => {
      out += d;
      if (out.includes('\n')) resolve(`:${out.trim()}`);
    });
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended (${code}): ${stderr}`)));
  });
  return { display, stop: () => xvfb.kill() };
}

const WEBDRIVER_KEYS = { Enter: '\uE007', Escape: '\uE00C', Tab: '\uE004' };
const MINIBROWSER = process.env.PELMORA_MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

async function launchWebKit() {
  const x = await startXvfb();
  const port = await freePort();
  const driver = spawn(process.env.PELMORA_WEBKIT_DRIVER ?? 'WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'],
    { env: { ...browserEnv('ja_JP.UTF-8'), DISPLAY: x.display }, stdio: ['ignore', 'ignore', 'inherit'] });
  const base = `http://127.0.0.1:${port}`;
  for (let ready = false; !ready;) {
    if (driver.exitCode !== null) throw new Error(`WebKitWebDriver ended (${driver.exitCode})`);
    ready = await fetch(`${base}/status`).then((r) => r.ok, () => false);
    if (!ready) await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return {
    close() {
      driver.kill();
      x.stop();
    },
    async newPage({ viewport = DEFAULT_VIEWPORT, colorScheme = 'light' } = {}) {
      const driven = { nativeDialogs: [] };
      const send = async (method, path, body) => {
        const response = await fetch(`${base}${path}`, {
          method, headers: { 'Content-Type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
        });
        const { value } = await response.json();
        if (value?.error === 'unexpected alert open') {
          // The prompt is dismissed already: note it and go on.
          nativeDialog(driven, 'dialog', value.data?.text ?? value.message);
          return send(method, path, body);
        }
        if (value?.error) throw new Error(`WebKitWebDriver ${method} ${path}: ${value.error}: ${value.message}`);
        return value;
      };
      const { sessionId } = await send('POST', '/session', {
        capabilities: {
          alwaysMatch: {
            browserName: 'MiniBrowser',
            unhandledPromptBehavior: 'dismiss and notify',
            // A script run while the page replaces itself may never answer:
            // the driver gives up on it soon, and a wait asks again.
            timeouts: { script: 5000 },
            'webkitgtk:browserOptions': {
              binary: MINIBROWSER, args: ['--automation', '--full-screen', ...(colorScheme === 'dark' ? ['--dark-mode'] : [])],
            },
          },
        },
      });
      const session = (method, path, body) => send(method, `/session/${sessionId}${path}`, body);
      const evaluate = (expression) => session('POST', '/execute/sync', { script: `return (${expression});`, args: [] });
      const keys = (values) => session('POST', '/actions', {
        actions: [{ type: 'key', id: 'keyboard', actions: values.flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]) }],
      });
      // The window is the viewport, without a toolbar: set it, then make up
      // for what the window keeps of its size.
      await session('POST', '/window/rect', viewport);
      const inner = await evaluate('({ width: innerWidth, height: innerHeight })');
      if (inner.width !== viewport.width || inner.height !== viewport.height) {
        await session('POST', '/window/rect', {
          width: 2 * viewport.width - inner.width, height: 2 * viewport.height - inner.height,
        });
      }
      // The errors of the page shown now, and of those it replaced.
      const pageErrors = () => evaluate('window.__pelmoraErrors ?? null').catch(() => null);
      const leave = async () => { earlier.push(...(await pageErrors() ?? [])); };
      const earlier = [];
      Object.assign(driven, {
        goto: async (url) => { await leave(); await session('POST', '/url', { url }); },
        reload: async () => { await leave(); await session('POST', '/refresh', {}); },
        async errors() {
          const now = await pageErrors();
          if (now === null) throw new Error('the page shown was not served with the error recorder');
          return [...earlier, ...now];
        },
        evaluate,
        click: (x, y) => session('POST', '/actions', {
          actions: [{
            type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
            actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
              { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }],
          }],
        }),
        type: (text) => keys([...text]),
        press: (key) => keys([WEBDRIVER_KEYS[key] ?? key]),
        insertText: (text) => evaluate(insertTextScript(text)),
        async setFiles(css, paths) {
          const element = await session('POST', '/element', { using: 'css selector', value: css });
          await session('POST', `/element/${Object.values(element)[0]}/value`, { text: paths.join('\n') });
        },
        async screenshot(file) {
          // Two frames, or the picture may be of an earlier one.
          await session('POST', '/execute/async', {
            script: 'const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done()));', args: [],
          });
          fs.writeFileSync(file, Buffer.from(await session('GET', '/screenshot'), 'base64'));
        },
        offline: async () => {},
        close: () => session('DELETE', ''),
      });
      return driven;
    },
  };
}
