// What both pages share: the program (the quiz's pelmora.js, or the check's
// pelmora-check.js, named by this script's data-program, with its
// WebAssembly), the sentence file fetched from beside the page or chosen on
// the device, the call into the program with that file, and the service
// worker that keeps them for a visit without a network.
'use strict';

const pelmoraPage = (() => {
  const programName = document.currentScript.dataset.program;
  // The page's address as the program takes it: without query and fragment.
  const pageAddress = location.href.replace(/[?#].*$/s, '');
  const fileAddress = new URL('default.dat', pageAddress).href;
  const fromDisk = location.protocol === 'file:';

  // The address as the browser's address bar shows it: non-ASCII characters
  // as themselves, every other escape kept.
  function shownAddress(address) {
    return address.replace(/(%[89A-Fa-f][0-9A-Fa-f])+/g, (run) => {
      try {
        return decodeURIComponent(run);
      } catch {
        return run;
      }
    });
  }

  // Why the page has no sentence file to hand over, named as the program
  // names it (src/platform/web/failure_names.cpp, with a test that holds each
  // name this script passes to failed() to those), with the detail in words
  // a player can act on.
  const failed = (file, failure, detail) => ({ ...file, chunks: null, failure, detail });

  const WEB_PAGE = 'サーバーが文のファイルの代わりにウェブページを送ってきました。ログインのページかエラーのページかもしれません';
  const FROM_DISK = 'ディスクから開いたページには、ブラウザーがその横のファイルを読ませません';
  const NO_SERVER = 'ネットワークにつながっていないか、サーバーが答えません';
  const CUT_OFF = 'ダウンロードが途中で切れました';

  // Before the program has told the largest file it reads, a file is read
  // this far, so that its download goes on while the program loads (a
  // stream not read stops the download).
  const readAhead = 32 << 20;

  // Reads a stream to its end, as the pieces it came in (they are copied
  // once, into the program's memory); null when it holds more than `limit`
  // bytes (a number, or a promise of one, which the program tells once
  // loaded), read no further than that. Calls `heard` at each piece.
  async function readBody(body, limit, heard = () => {}) {
    const reader = body.getReader();
    let known = null;
    limit = Promise.resolve(limit).then((value) => {
      known = value;
      return value;
    });
    const chunks = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      heard();
      size += value.length;
      if (known === null && size > readAhead) await limit;
      if (known !== null && size > known) {
        reader.cancel();
        return null;
      }
      chunks.push(value);
    }
    return size > (await limit) ? null : chunks;
  }

  // What a login page, an error page or a host's page for every address
  // starts with, and no sentence file does.
  function isWebPage(type, firstChunk) {
    if (/^\s*(text\/html|application\/xhtml\+xml)\s*(;|$)/i.test(type)) return true;
    const start = new TextDecoder('latin1').decode(firstChunk?.subarray(0, 64));
    return /^(\xEF\xBB\xBF)?\s*<(!doctype\s+html|html|head|body|!--)/i.test(start);
  }

  // Past this long without a byte from the server, the player is told and
  // may choose a file, while the download goes on.
  const patience = 10000;

  // The service worker's mark on the copy of default.dat it keeps: the time
  // that copy was read.
  const KEPT_HEADER = 'X-Pelmora-Kept';

  // The copy of default.dat the service worker keeps for a visit without a
  // network, or undefined. Where the browser routes the file to the network
  // by itself (Chromium), the worker never sees the request fail, so the
  // page looks for the copy.
  async function keptSentenceFile() {
    try {
      const kept = await caches.match(fileAddress);
      return kept?.headers.has(KEPT_HEADER) ? kept : undefined;
    } catch {
      return undefined;  // no caches: a page not in a secure context
    }
  }

  // default.dat beside the page, as it is now: never from the browser's
  // cache, and from the service worker's copy only when there is no network
  // (then `kept` is the time that copy was read). The promise has `silent`,
  // kept once the server has sent nothing for a while, and `abort()`.
  function fetchSentenceFile(limit) {
    const controller = new AbortController();
    let heard;
    const silent = new Promise((resolve) => {
      let timer = setTimeout(resolve, patience);
      heard = (done) => {
        clearTimeout(timer);
        if (!done) timer = setTimeout(resolve, patience);
      };
    });
    const reading = (async () => {
      const file = { display: shownAddress(fileAddress), failure: '', detail: '', chosen: false };
      if (fromDisk) return failed(file, 'unreadable', FROM_DISK);
      let response;
      try {
        response = await fetch(fileAddress, { cache: 'no-store', signal: controller.signal });
      } catch {
        response = controller.signal.aborted ? undefined : await keptSentenceFile();
        if (!response) return failed(file, 'unreadable', NO_SERVER);
      }
      heard(false);
      const type = response.headers.get('Content-Type') ?? '';
      if (!response.ok || isWebPage(type)) {
        response.body?.cancel();
        if (response.status === 404 || response.status === 410) return failed(file, 'missing', '');
        if (response.ok) return failed(file, 'unreadable', WEB_PAGE);
        return failed(file, 'unreadable', `サーバーの答えは HTTP ${response.status} ${response.statusText}`.trim());
      }
      let chunks;
      try {
        chunks = await readBody(response.body, limit, () => heard(false));
      } catch {
        return failed(file, 'unreadable', CUT_OFF);
      }
      if (!chunks) return failed(file, 'tooLarge', '');
      if (isWebPage('', chunks[0])) return failed(file, 'unreadable', WEB_PAGE);
      return { ...file, chunks, type, kept: response.headers.get(KEPT_HEADER) };
    })();
    reading.finally(() => heard(true));
    return Object.assign(reading, { silent, abort: () => controller.abort() });
  }

  // A file the player chose or dropped, named by its name.
  async function readChosenFile(chosen, limit) {
    const file = { display: chosen.name, failure: '', detail: '', chosen: true };
    let chunks;
    try {
      chunks = await readBody(chosen.stream(), limit);
    } catch (error) {
      // Gone or changed since it was chosen: choose it again.
      return failed(file, 'missing', String(error.message || error));
    }
    return chunks ? { ...file, chunks } : failed(file, 'tooLarge', '');
  }

  // Opened from disk, the browser reads no file beside the page, the
  // WebAssembly included: it comes as a script then.
  function wasmFromScript() {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = `${programName}-wasm.js`;
      script.onload = () => resolve(Uint8Array.from(atob(self.pelmoraWasm), (c) => c.charCodeAt(0)));
      script.onerror = () => reject(new Error(`${script.src} could not be loaded`));
      document.head.append(script);
    });
  }

  // The WebAssembly compiled while it arrives; from its bytes where the host
  // does not serve it as application/wasm, which streaming needs.
  function compileWasm() {
    const address = new URL(`${programName}.wasm`, pageAddress).href;
    return WebAssembly.compileStreaming(fetch(address)).catch(() =>
      fetch(address).then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)));
  }

  // The largest file the program reads, once it is loaded: a file is read no
  // further.
  let limitKnown;
  const fileLimit = new Promise((resolve) => {
    limitKnown = resolve;
  });

  // This script runs as the page starts loading, so the program is compiled
  // and the page's sentence file fetched while the rest of the page loads.
  const compiled = fromDisk ? null : compileWasm();
  compiled?.catch(() => {});  // told when the program is loaded
  const firstFile = fetchSentenceFile(fileLimit);

  async function loadProgram(settings) {
    let failedToLoad;
    const failure = new Promise((resolve, reject) => {
      failedToLoad = reject;
    });
    if (compiled) {
      settings = {
        ...settings,
        instantiateWasm(imports, receive) {
          compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
            .catch(failedToLoad);
          return {};
        },
      };
    } else {
      settings = { ...settings, wasmBinary: await wasmFromScript() };
    }
    const program = await Promise.race([createPelmora(settings), failure]);
    limitKnown(program._pelmora_file_limit());
    return program;
  }

  // The page's files did not make a program: a host that sent files of two
  // builds, or a broken download. Once, the service worker and the browser's
  // copies of the page's files are let go and the page loads again from the
  // host; false when that was tried already (the address says so).
  async function recover() {
    if (fromDisk || new URLSearchParams(location.search).has('reloaded')) return false;
    try {
      const registration = await navigator.serviceWorker?.getRegistration();
      await registration?.unregister();
      const files = [...document.querySelectorAll('script[src], link[rel="stylesheet"], link[rel="preload"]')]
        .map((element) => element.src || element.href);
      await Promise.all([pageAddress, ...files].map((address) => fetch(address, { cache: 'reload' })));
    } catch {
      // Loading again is still worth it.
    }
    location.replace(`${pageAddress}?reloaded`);
    return true;
  }

  // Text into the program's memory as UTF-16 code units, NUL-ended. Throws
  // when the program's memory cannot grow to hold it.
  function text16(program, text) {
    const at = program._malloc((text.length + 1) * 2);
    if (at === 0) throw new RangeError('no memory left for a text of the page');
    for (let i = 0; i < text.length; ++i) program.HEAPU16[(at >> 1) + i] = text.charCodeAt(i);
    program.HEAPU16[(at >> 1) + text.length] = 0;
    return at;
  }

  const sizeOf = (chunks) => chunks.reduce((sum, chunk) => sum + chunk.length, 0);

  // Copies `chunks` one after another into `target` from index `at` on.
  function copyChunks(chunks, target, at) {
    for (const chunk of chunks) {
      target.set(chunk, at);
      at += chunk.length;
    }
  }

  // Calls the program's `name` with the file and returns what it returns;
  // the program takes over the file's bytes (the file keeps none of them),
  // the texts are freed here.
  // A file that the program's memory cannot grow to hold is as a file too
  // large to it.
  function callWithFile(program, name, file) {
    const chunks = file.chunks ?? [];
    file.chunks = null;
    const bytes = program._malloc(Math.max(sizeOf(chunks), 1));
    const given = bytes === 0 ? failed(file, 'tooLarge', '') : file;
    const size = bytes === 0 ? 0 : sizeOf(chunks);
    if (bytes !== 0) copyChunks(chunks, program.HEAPU8, bytes);
    const texts = [];
    try {
      for (const text of [given.display, given.failure, given.detail]) texts.push(text16(program, text));
    } catch (error) {
      program._free(bytes);
      texts.forEach((text) => program._free(text));
      throw error;
    }
    try {
      return program[`_${name}`](texts[0], bytes, size, texts[1], texts[2]);
    } finally {
      texts.forEach((text) => program._free(text));
    }
  }

  function readText16(program, at) {
    let end = at >> 1;
    while (program.HEAPU16[end] !== 0) ++end;
    let text = '';
    for (let i = at >> 1; i < end; i += 4096) {
      text += String.fromCharCode.apply(null, program.HEAPU16.subarray(i, Math.min(end, i + 4096)));
    }
    return text;
  }

  // Calls `take` with each file dropped anywhere on the page.
  function acceptDrops(take) {
    document.addEventListener('dragover', (event) => {
      if (!event.dataTransfer.types.includes('Files')) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = 'copy';
    });
    document.addEventListener('drop', (event) => {
      const file = event.dataTransfer.files[0];
      if (!file) return;
      event.preventDefault();
      take(file);
    });
  }

  const workers = !fromDisk && 'serviceWorker' in navigator;

  // Registers the service worker, which keeps this build for offline play.
  // A newer build it finds is told to take over as soon as it has all its
  // files: this page has all of its own, and the next load is the new build.
  function keepOffline() {
    if (!workers) return;
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then((registration) => {
      const takeOver = () => registration.waiting?.postMessage('take over');
      takeOver();
      registration.addEventListener('updatefound', () => {
        const worker = registration.installing;
        worker?.addEventListener('statechange', () => {
          if (worker.state === 'installed') takeOver();
        });
      });
    }).catch(() => {});
  }

  // Keeps the sentence file read from the host (its `chunks` of bytes, sent
  // as `type`) for a visit without a network: the service worker stores only
  // what it is given here. The bytes go over as one buffer, handed over
  // whole: WebKit loses a Blob whose page lets go of it before the worker
  // has read it.
  function keepSentences(chunks, type) {
    if (!workers) return;
    navigator.serviceWorker.ready.then((registration) => {
      const bytes = new Uint8Array(sizeOf(chunks));
      copyChunks(chunks, bytes, 0);
      registration.active?.postMessage({ sentences: bytes.buffer, type }, [bytes.buffer]);
    });
  }

  return {
    firstFile, fileLimit, fetchSentenceFile, readChosenFile, loadProgram, recover, text16, callWithFile, readText16, acceptDrops,
    keepOffline, keepSentences,
  };
})();
