// The least a quiz page can do to show the question box: fetch the sentence
// file as our page does (never from the browser's cache) and show the box
// once it has the file's bytes in hand; where this script names a module
// (data-module) or the page loads one before it (minimal.js, our
// pelmora.js or program.js), once that module is instantiated too; where it
// names a service worker (data-worker), registering it once the box is
// shown, as our page does.
(async () => {
  const { module, worker } = document.currentScript.dataset;
  const compiled = module && WebAssembly.compileStreaming(fetch(module));
  await (await fetch('default.dat', { cache: 'no-store' })).arrayBuffer();
  if (self.createMinimal) (await self.createMinimal())._minimal_answer();
  if (self.createPelmora) await self.createPelmora();
  else if (self.pelmoraStart) await self.pelmoraStart(await compiled);
  else if (compiled) (await WebAssembly.instantiate(await compiled)).exports.answer();
  document.querySelector('dialog').showModal();
  if (worker) requestAnimationFrame(() => setTimeout(() => navigator.serviceWorker.register(worker)));
})();
