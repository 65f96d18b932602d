// What both pages share: the program (pelmora.js with its WebAssembly), the
// sentence file fetched from beside the page or chosen on the device, and
// the call into the program with that file.
'use strict';

const pelmoraPage = (() => {
  // The page's address as the program takes it: without query and fragment.
  const pageAddress = location.href.replace(/[?#].*$/s, '');
  const fileAddress = new URL('default.dat', pageAddress).href;

  // FileFailure of the program, plus one (0: the file was read).
  const failures = { missing: 1, noPermission: 2, notAFile: 3, tooLarge: 4, unreadable: 5 };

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

  // Before the program has told the largest file it reads, a file is read
  // this far, so that its download goes on while the program loads (a
  // stream not read stops the download).
  const readAhead = 32 << 20;

  // Reads a stream to its end, as the pieces it came in (they are copied
  // once, into the program's memory); null when it holds more than `limit`
  // bytes (a number, or a promise of one, which the program tells once
  // loaded), read no further than that.
  async function readBody(body, limit) {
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

  // The file's content, or the failure of a file too large to read.
  async function readFile(file, body, limit) {
    const chunks = await readBody(body, limit);
    return chunks ? { ...file, chunks } : { ...file, failure: failures.tooLarge, detail: 'too large' };
  }

  // default.dat beside the page, as it is now: never from the browser's
  // cache (the service worker answers only when there is no network).
  async function fetchSentenceFile(limit) {
    const file = { display: shownAddress(fileAddress), chunks: null, failure: 0, detail: '', chosen: false };
    let response;
    try {
      response = await fetch(fileAddress, { cache: 'no-store' });
    } catch (error) {
      // No network, no server, or a page opened from disk (file://).
      return { ...file, failure: failures.missing, detail: String(error.message || error) };
    }
    if (!response.ok) {
      const failure = response.status === 404 || response.status === 410 ? failures.missing
        : response.status === 401 || response.status === 403 ? failures.noPermission
        : failures.unreadable;
      response.body?.cancel();
      return { ...file, failure, detail: `HTTP ${response.status} ${response.statusText}`.trim() };
    }
    try {
      return await readFile(file, response.body, limit);
    } catch (error) {
      return { ...file, failure: failures.unreadable, detail: String(error.message || error) };
    }
  }

  // A file the player chose or dropped, named by its name.
  async function readChosenFile(chosen, limit) {
    const file = { display: chosen.name, chunks: null, failure: 0, detail: '', chosen: true };
    try {
      return await readFile(file, chosen.stream(), limit);
    } catch (error) {
      // Gone or changed since it was chosen: choose it again.
      return { ...file, failure: failures.missing, detail: String(error.message || error) };
    }
  }

  // Opened from disk, the browser reads no file beside the page, the
  // WebAssembly included: it comes as a script then.
  function wasmFromScript() {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = 'pelmora-wasm.js';
      script.onload = () => resolve(Uint8Array.from(atob(self.pelmoraWasm), (c) => c.charCodeAt(0)));
      script.onerror = () => reject(new Error('pelmora-wasm.js could not be loaded'));
      document.head.append(script);
    });
  }

  // The WebAssembly compiled while it arrives; from its bytes where the host
  // does not serve it as application/wasm, which streaming needs.
  function compileWasm() {
    const address = new URL('pelmora.wasm', pageAddress).href;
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
  const compiled = location.protocol === 'file:' ? null : compileWasm();
  compiled?.catch(() => {});  // told when the program is loaded
  const firstFile = fetchSentenceFile(fileLimit);

  async function loadProgram(settings) {
    let failed;
    const failure = new Promise((resolve, reject) => {
      failed = reject;
    });
    if (compiled) {
      settings = {
        ...settings,
        instantiateWasm(imports, receive) {
          compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
            .catch(failed);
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

  function text16(program, text) {
    const size = (text.length + 1) * 2;
    const at = program._malloc(size);
    program.HEAPU16.set(Array.from(text, (c) => c.charCodeAt(0)), at >> 1);
    program.HEAPU16[(at >> 1) + text.length] = 0;
    return at;
  }

  // Calls the program's `name` with the file and the further arguments; the
  // program takes over the file's bytes, the texts are freed here.
  async function callWithFile(program, name, file, extra = []) {
    const chunks = file.chunks ?? [];
    const size = chunks.reduce((sum, chunk) => sum + chunk.length, 0);
    const bytes = program._malloc(Math.max(size, 1));
    let at = bytes;
    for (const chunk of chunks) {
      program.HEAPU8.set(chunk, at);
      at += chunk.length;
    }
    const display = text16(program, file.display);
    const detail = text16(program, file.detail);
    try {
      return await program.ccall(name, 'number', [], [display, bytes, size, file.failure, detail, ...extra], { async: true });
    } finally {
      program._free(display);
      program._free(detail);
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

  function keepOffline() {
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      navigator.serviceWorker.register('sw.js').catch(() => {});
    }
  }

  return {
    firstFile, fileLimit, fetchSentenceFile, readChosenFile, loadProgram, callWithFile, readText16, acceptDrops, keepOffline,
  };
})();
