// The least a page can do to show the question box: show it at once, or,
// with ?fetch, once it has the sentence file's bytes in hand.
(async () => {
  if (new URLSearchParams(location.search).has('fetch')) {
    await (await fetch('default.dat', { cache: 'no-store' })).arrayBuffer();
  }
  document.querySelector('dialog').showModal();
})();
