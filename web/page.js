// What both pages share: the program (the quiz's pelmora.wasm, or the
// check's pelmora-check.wasm, named by this script's data-program, started
// by program.js), the sentence file fetched from beside the page or chosen
// on the device, the call into the program with that file, and the service
// worker that keeps them for a visit without a network.
'use strict';

const pelmoraPage = (() => {
  const programName = document.currentScript.dataset.program;
  const pageAddress = pelmoraPageAddress();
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
  const REDIRECTED = 'サーバーが文のファイルの代わりに、ほかのサーバーのページへ移るように答えました。ログインのページかもしれません';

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
      heard(value.length);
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

  // A request for default.dat that failed as a network's would: a redirect
  // to another host fails the same way, and only a request that does not
  // follow it tells the two apart.
  async function redirectedAway() {
    try {
      return (await fetch(fileAddress, { cache: 'no-store', redirect: 'manual' })).type === 'opaqueredirect';
    } catch {
      return false;
    }
  }

  // Why a kept copy is played, as the reason for it ("…ため").
  function keptBecause(detail) {
    const status = /HTTP (\d+)/.exec(detail);
    if (status) return `サーバーが文のファイルを送らずに HTTP ${status[1]} と答えた`;
    return { [NO_SERVER]: 'ネットワークにつながらない', [REDIRECTED]: 'サーバーがほかのサーバーのページへ移るように答えた' }[detail] ??
      'サーバーが文のファイルの代わりにウェブページを送ってきた';
  }

  // What the host sent instead of the sentence file, in words a player can
  // act on; '' for a sentence file, null for a file the host says is missing.
  function notTheFile(response) {
    if (response.status === 404 || response.status === 410) return null;
    if (!response.ok) return `サーバーの答えは HTTP ${response.status} ${response.statusText}`.trim();
    return isWebPage(response.headers.get('Content-Type') ?? '') ? WEB_PAGE : '';
  }

  // default.dat beside the page, as it is now: the browser's copy only when
  // the host says it is unchanged, and the service worker's copy when the
  // host cannot be reached or sends something else (then `kept` is the time
  // that copy was read, and `keptBecause` why it is played). The promise
  // has `silent`, kept once the server has sent nothing for a while,
  // `progress` (bytes `received` of `total`, null when the host does not
  // say) and `abort()`.
  function fetchSentenceFile(limit) {
    const controller = new AbortController();
    const progress = { received: 0, total: null };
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
      // The kept copy instead of what the host answered (`detail`), told why.
      const keptInstead = async (detail) => {
        const kept = controller.signal.aborted ? undefined : await keptSentenceFile();
        return kept && { kept, keptBecause: keptBecause(detail) };
      };
      let response;
      let instead;
      try {
        response = await fetch(fileAddress, { cache: 'no-cache', signal: controller.signal });
      } catch {
        if (controller.signal.aborted) return failed(file, 'unreadable', NO_SERVER);
        const detail = (await redirectedAway()) ? REDIRECTED : NO_SERVER;
        instead = await keptInstead(detail);
        if (!instead) return failed(file, 'unreadable', detail);
      }
      heard(false);
      if (response) {
        const detail = notTheFile(response);
        if (detail !== '') response.body?.cancel();
        if (detail === null) return failed(file, 'missing', '');
        if (detail) {
          instead = await keptInstead(detail);
          if (!instead) return failed(file, 'unreadable', detail);
        }
      }
      if (instead) response = instead.kept;
      const total = Number(response.headers.get('Content-Length'));
      if (total > 0 && !response.headers.has('Content-Encoding')) progress.total = total;
      let chunks;
      try {
        chunks = await readBody(response.body, limit, (size) => {
          progress.received += size;
          heard(false);
        });
      } catch {
        return failed(file, 'unreadable', CUT_OFF);
      }
      if (!chunks) return failed(file, 'tooLarge', '');
      if (!instead && isWebPage('', chunks[0])) {
        instead = await keptInstead(WEB_PAGE);
        if (!instead) return failed(file, 'unreadable', WEB_PAGE);
        response = instead.kept;
        chunks = await readBody(response.body, limit);
      }
      return {
        ...file, chunks, type: response.headers.get('Content-Type') ?? '', kept: instead?.kept.headers.get(KEPT_HEADER),
        keptBecause: instead?.keptBecause,
      };
    })();
    reading.finally(() => heard(true));
    return Object.assign(reading, { silent, progress, abort: () => controller.abort() });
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

  // The program, started once compiled; rejects when it cannot be loaded.
  async function loadProgram() {
    const program = await pelmoraStart(await (compiled ?? wasmFromScript().then((bytes) => WebAssembly.compile(bytes))));
    limitKnown(program._pelmora_file_limit());
    return program;
  }

  // A policy of the host's own that forbids WebAssembly: no reload mends it.
  // WebKit reports it only in the error's message.
  let wasmForbidden = false;
  const forbidsWasm = (error) => wasmForbidden || /Content Security Policy/i.test(String(error?.message));
  document.addEventListener('securitypolicyviolation', (event) => {
    if (/wasm/.test(event.blockedURI)) wasmForbidden = true;
  });

  const TELL_TEACHER = 'このページを置いた人（先生など）';
  const UNREACHABLE = 'ペルモラを読み込めませんでした。ネットワークにつながっているか確かめて、このページを読み込み直してください。';
  const NOT_MATCHING = 'サーバーにあるペルモラのファイルが、そろっていないか壊れています（アップロードの途中かもしれません）。' +
    `しばらくしてから、このページを読み込み直してください。それでも読み込めないときは、${TELL_TEACHER}に知らせてください。`;
  const FORBIDDEN = 'このサーバーの設定（Content-Security-Policy）が WebAssembly を許していないため、ペルモラは動きません。' +
    `${TELL_TEACHER}は、このページの答えの Content-Security-Policy で script-src に 'wasm-unsafe-eval' を許してください。`;
  const unsentText = (unsent) => `このページのファイル ${unsent.join('、')} をサーバーから読み込めません。` +
    `${TELL_TEACHER}は、ペルモラのフォルダーにあるファイルをすべて、同じフォルダーにアップロードしてください。`;

  // A short mark of the bytes, or of the marks, given (FNV-1a), to tell
  // whether the host's files changed; no secure context is needed for it.
  function mark(values, hash = 2166136261) {
    for (const value of values) hash = Math.imul(hash ^ value, 16777619) >>> 0;
    return hash;
  }

  // The page and the program, fetched by name past the browser's cache,
  // which then holds them as the host has them now: the names of those the
  // host does not send, with its answer, and the mark of all it sent
  // (`files`); null when the host cannot be reached.
  async function unsentFiles() {
    const files = [pageAddress, new URL(`${programName}.wasm`, pageAddress).href];
    try {
      const answers = await Promise.all(files.map(async (address) => {
        const response = await fetch(address, { cache: 'reload' });
        const sent = mark(new Uint8Array(await response.arrayBuffer()));
        return { sent, unsent: response.ok ? '' : `${address.slice(address.lastIndexOf('/') + 1)}（HTTP ${response.status}）` };
      }));
      const all = mark(answers.map(({ sent }) => sent));
      return Object.assign(answers.map(({ unsent }) => unsent).filter(Boolean), { files: all.toString(16) });
    } catch {
      return null;
    }
  }

  // The page's files did not make a program: a file the host does not
  // send, files of two builds (an upload not finished yet), a broken
  // download, or a host that forbids WebAssembly. The browser's copies of
  // the page's files are replaced by what the host sends now; when that is
  // not what the last such load got (the address holds its mark), the
  // service worker is let go and the page loads again. So a reload after
  // the upload is complete mends the page, whatever the host's cache
  // lifetimes, and a host whose files stay as they are is not asked again
  // and again. The text that tells the player why, or null while the page
  // loads again.
  async function whyNotLoaded(error) {
    console.error(error);
    if (fromDisk) return 'ペルモラを読み込めませんでした。フォルダーのファイルがすべてそろっているか確かめて、このページを開き直してください。';
    if (forbidsWasm(error)) return FORBIDDEN;
    const unsent = await unsentFiles();
    if (unsent?.length) return unsentText(unsent);
    if (!unsent) return UNREACHABLE;
    if (new URLSearchParams(location.search).get('reloaded') === unsent.files) return NOT_MATCHING;
    await navigator.serviceWorker?.getRegistration().then((registration) => registration?.unregister()).catch(() => {});
    location.replace(`${pageAddress}?reloaded=${unsent.files}`);
    return null;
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

  // Registers the service worker, which keeps this build for offline play
  // (and the check page's program once that page is used). A newer build it
  // finds is told to take over as soon as it has all its files: this page
  // has all of its own, and the next load is the new build. Resolves to
  // false where the browser keeps nothing for offline play: a page not in a
  // secure context (plain HTTP but on this device), some browsers' private
  // windows, service workers turned off.
  function keepOffline() {
    if (fromDisk) return Promise.resolve(true);
    if (!workers) return Promise.resolve(false);
    return navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then((registration) => {
      const takeOver = () => registration.waiting?.postMessage('take over');
      takeOver();
      registration.addEventListener('updatefound', () => {
        const worker = registration.installing;
        worker?.addEventListener('statechange', () => {
          if (worker.state === 'installed') takeOver();
        });
      });
      if (programName === 'pelmora-check') {
        navigator.serviceWorker.ready.then((ready) => ready.active?.postMessage('keep check page'));
      }
      return true;
    }, () => false);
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
    firstFile, fileLimit, fetchSentenceFile, readChosenFile, loadProgram, whyNotLoaded, text16, callWithFile, readText16, acceptDrops,
    keepOffline, keepSentences,
  };
})();
