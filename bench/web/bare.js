// The least a page can do to show the question box: show it at once, or,
// with ?fetch, once it has the sentence file's bytes in hand; where the page
// loads a module (minimal.js or our pelmora.js) before this script, once
// that module is instantiated.
(async () => {
  if (new URLSearchParams(location.search).has('fetch')) {
    await (await fetch('default.dat', { cache: 'no-store' })).arrayBuffer();
  }
  if (self.createMinimal) (await self.createMinimal())._minimal_answer();
  if (self.createPelmora) await self.createPelmora();
  document.querySelector('dialog').showModal();
})();
