// Finding elements as a player or a screen reader names them, run inside the
// page in every engine alike: by role and accessible name, by label, by text
// or by selector, within an element found before. A query is plain data:
//   { within?: query, role?, label?, text?, css?, name?, exact?, start? }
// where exact asks for the whole name and start for the name's first words
// (the name itself, or it and more after a space).
// The names follow the rules the page relies on: aria-labelledby, then
// aria-label, then the labels of a form field, then the content of a button,
// a heading or a link, then the alt text of an image. Elements hidden from
// the reader (not rendered, visibility hidden, aria-hidden) have no role.
export function find(query) {
  const norm = (s) => (s ?? '').replace(/\s+/g, ' ').trim();
  const rendered = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility === 'visible';
  const hiddenFromReader = (e) => !rendered(e) || e.closest('[aria-hidden="true"]') !== null;
  const implicitRole = (e) => {
    const tag = e.localName;
    if (tag === 'dialog') return 'dialog';
    if (tag === 'button' || (tag === 'input' && ['button', 'submit', 'reset'].includes(e.type))) return 'button';
    if (tag === 'textarea' || (tag === 'input' && ['text', 'search', 'email', 'tel', 'url'].includes(e.type) && !e.list)) return 'textbox';
    if (tag === 'section' && (e.hasAttribute('aria-label') || e.hasAttribute('aria-labelledby'))) return 'region';
    if (tag === 'img' && e.getAttribute('alt') !== '') return 'img';
    if (tag === 'a' && e.hasAttribute('href')) return 'link';
    if (/^h[1-6]$/.test(tag)) return 'heading';
    return null;
  };
  const role = (e) => e.getAttribute('role')?.trim().split(/\s+/)[0] || implicitRole(e);
  const labelName = (e) => {
    const ids = e.getAttribute('aria-labelledby');
    if (ids) return norm(ids.split(/\s+/).map((id) => document.getElementById(id)?.textContent ?? '').join(' '));
    const label = norm(e.getAttribute('aria-label'));
    if (label) return label;
    if (e.labels?.length) return norm([...e.labels].map((l) => l.textContent).join(' '));
    return null;
  };
  const name = (e) => labelName(e) ?? (['button', 'heading', 'link'].includes(role(e)) ? norm(e.textContent)
    : e.localName === 'img' ? norm(e.getAttribute('alt')) : norm(e.getAttribute('title')));
  const matches = (have, want) => (query.exact ? have === norm(want)
    : query.start ? have === norm(want) || have.startsWith(`${norm(want)} `)
      : have.toLowerCase().includes(norm(want).toLowerCase()));

  let scope = [document.documentElement];
  if (query.within) scope = find(query.within).slice(0, 1);
  if (scope.length === 0) return [];
  const inside = (e) => scope[0].contains(e) && e !== scope[0];
  if (query.css) return [...scope[0].querySelectorAll(query.css)];
  const all = [...scope[0].querySelectorAll('*')].filter(inside);
  if (query.role) {
    return all.filter((e) => role(e) === query.role && !hiddenFromReader(e) && (query.name === undefined || matches(name(e), query.name)));
  }
  if (query.label !== undefined) return all.filter((e) => { const n = labelName(e); return n !== null && matches(n, query.label); });
  // By text: the innermost elements whose text matches, the page's inline
  // scripts and style not being text.
  const unread = (e) => ['script', 'style', 'template'].includes(e.localName);
  const text = (e) => [...e.childNodes].map((node) => (node.nodeType === Node.TEXT_NODE ? node.data
    : node.nodeType === Node.ELEMENT_NODE && !unread(node) ? text(node) : '')).join('');
  const own = all.filter((e) => !unread(e) && matches(norm(text(e)), query.text));
  return own.filter((e) => !own.some((o) => o !== e && e.contains(o)));
}

// Whether an element is on screen: a box of some size, and not made invisible.
export function visible(e) {
  const r = e.getBoundingClientRect();
  return r.width > 0 && r.height > 0 && getComputedStyle(e).visibility === 'visible';
}
