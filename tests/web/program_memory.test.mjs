// The memory web/program.js makes for a program is the memory the build
// links the program to import (cmake/web.cmake): both its first size and its
// largest. An imported memory links only when it starts at least as large as
// the program asks and can grow no further than the program allows, so one
// page less at the start, or one more at the most, must not link.
//   PELMORA_WEB_DIR=build-web/site node --test tests/web/program_memory.test.mjs
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import test from 'node:test';
import vm from 'node:vm';

const site = process.env.PELMORA_WEB_DIR;
const script = new URL('../../web/program.js', import.meta.url);
const context = vm.createContext({});
vm.runInContext(`${fs.readFileSync(script, 'utf8')}\nthis.pages = pelmoraMemoryPages;`, context);
const { initial, maximum } = context.pages;

// Links `module` with the memory `pages` and a stand-in for every function.
function links(module, pages) {
  const imports = {};
  for (const { module: from, name, kind } of WebAssembly.Module.imports(module)) {
    imports[from] ??= {};
    imports[from][name] = kind === 'memory' ? new WebAssembly.Memory(pages) : () => 0;
  }
  try {
    new WebAssembly.Instance(module, imports);
    return true;
  } catch (error) {
    if (error instanceof WebAssembly.LinkError) return false;
    throw error;
  }
}

for (const name of ['pelmora.wasm', 'pelmora-check.wasm']) {
  test(`${name} imports the memory program.js makes, no smaller and no larger`, () => {
    const module = new WebAssembly.Module(fs.readFileSync(path.join(site, name)));
    assert.ok(links(module, { initial, maximum }), 'program.js\'s memory links');
    assert.ok(!links(module, { initial: initial - 1, maximum }), 'the program asks for more at the start');
    assert.ok(!links(module, { initial, maximum: maximum + 1 }), 'the program allows no more at the most');
  });
}
