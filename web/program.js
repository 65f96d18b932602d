// The program's WebAssembly as the page runs it, with no loader but this:
// the few functions the program imports (src/platform/web/page_imports.h,
// and of the C library's: the clock, randomness, memory growth and the
// end of a program that stops), and its own functions called by their
// names. Shared by both pages, and by the test programs under node for the
// code-page table.
'use strict';

// The browser's Shift_JIS decoder, made once: making one costs more than a
// row's decoding.
let pelmoraCp932Decoder = null;

// Writes the character of each pair from `lead` and 0x40 on to `row` in
// `heap16`, or 0 where code page 932 maps none: each pair decoded between
// line feeds, so that a pair the table lacks decodes to U+FFFD or to more
// than one character.
function pelmoraFillCp932Row(heap16, row, lead, trails) {
  const bytes = new Uint8Array(trails * 3);
  for (let i = 0; i < trails; ++i) bytes.set([lead, 0x40 + i, 0x0a], i * 3);
  pelmoraCp932Decoder = pelmoraCp932Decoder || new TextDecoder('shift_jis');
  const pieces = pelmoraCp932Decoder.decode(bytes).split('\n');
  for (let i = 0; i < trails; ++i) {
    const piece = pieces[i];
    heap16[(row >> 1) + i] = piece.length === 1 && piece !== '\uFFFD' ? piece.charCodeAt(0) : 0;
  }
}

// Starts the compiled program `module`: its functions as `_name`, its
// memory as HEAPU8 and HEAPU16 (new views whenever it grows).
// The page's address as the program takes it: without query and fragment.
function pelmoraPageAddress() {
  return location.href.replace(/[?#].*$/s, '');
}

// The program's memory, in pages of 64 KiB: what the build links the
// program to import (cmake/web.cmake; a test holds the two together).
const pelmoraMemoryPages = { initial: 256, maximum: 32768 };

async function pelmoraStart(module) {
  const program = {};
  const memory = new WebAssembly.Memory(pelmoraMemoryPages);
  const views = () => {
    program.HEAPU8 = new Uint8Array(memory.buffer);
    program.HEAPU16 = new Uint16Array(memory.buffer);
  };
  const env = {
    pelmora_fill_cp932_row: (row, lead, trails) => pelmoraFillCp932Row(program.HEAPU16, row, lead, trails),
    pelmora_program_address() {
      const address = new TextEncoder().encode(`${pelmoraPageAddress()}\0`);
      const text = program._malloc(address.length);
      if (text !== 0) program.HEAPU8.set(address, text);
      return text;
    },
    getentropy(at, size) {
      crypto.getRandomValues(program.HEAPU8.subarray(at, at + size));
      return 0;
    },
    emscripten_notify_memory_growth: views,
    memory,
  };
  const wasi = {
    // Nanoseconds since 1970 for the realtime clock (0), else since the page began.
    clock_time_get(clock, precision, at) {
      const now = clock === 0 ? Date.now() : performance.now();
      new DataView(memory.buffer).setBigUint64(at, BigInt(Math.round(now * 1e6)), true);
      return 0;
    },
    proc_exit(status) {
      throw new WebAssembly.RuntimeError(`the program stopped (status ${status})`);
    },
  };
  views();
  const { exports } = await WebAssembly.instantiate(module, { env, wasi_snapshot_preview1: wasi });
  for (const [name, value] of Object.entries(exports)) {
    if (typeof value === 'function') program[`_${name}`] = value;
  }
  program.__initialize();
  return program;
}
