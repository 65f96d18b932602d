// The least a quiz page can do to show the question box: fetch the sentence
// file as our page does (never from the browser's cache) and show the box
// once it has the file's bytes in hand; where the page loads a module
// (minimal.js or our pelmora.js) before this script, once that module is
// instantiated too.
(async () => {
  await (await fetch('default.dat', { cache: 'no-store' })).arrayBuffer();
  if (self.createMinimal) (await self.createMinimal())._minimal_answer();
  if (self.createPelmora) await self.createPelmora();
  document.querySelector('dialog').showModal();
})();
