// Served beside the pages rather than written into them: where a host's own
// security policy allows the host's scripts but not those inside a page,
// this alone runs, and says why the page does nothing.
'use strict';
(() => {
  if (typeof pelmoraStart === 'function') return;  // the page's own scripts ran
  const tell = () => {
    const line = document.getElementById('status') || document.getElementById('report');
    line.textContent = 'このサーバーの設定（Content-Security-Policy）がページの中のスクリプトを許していないため、ペルモラは動きません。' +
      'このページを置いた人（先生など）は、このページの答えの Content-Security-Policy で、' +
      'このページの Content-Security-Policy にある sha256- の値を script-src と style-src に許してください。';
  };
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', tell);
  else tell();
})();
