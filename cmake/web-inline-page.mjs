// Writes the page SOURCE to OUTPUT with the scripts (but those marked
// data-served) and style sheets it names beside it written into it
// (node web-inline-page.mjs SOURCE OUTPUT), each allowed by its SHA-256 in
// the page's own Content-Security-Policy.
// Fails when the written page's policy and its inline code do not match:
// an inline element not allowed by its hash, a hash in the policy that no
// element has (one written by hand, gone stale), an event handler or style
// attribute, or a policy that allows any inline code.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const [source, output] = process.argv.slice(2);

function fail(why) {
  console.error(`${source}: ${why}`);
  process.exit(1);
}

function read(name) {
  const text = fs.readFileSync(path.join(path.dirname(source), name), 'utf8');
  if (/<\/(script|style)/i.test(text)) fail(`${name} holds the end of an element it would be written into`);
  return text;
}

const hash = (text) => `'sha256-${crypto.createHash('sha256').update(text, 'utf8').digest('base64')}'`;

// The hashes of the inline elements `tag` of `page`, as its policy names them.
function inlineHashes(page, tag) {
  const elements = page.matchAll(new RegExp(`<${tag}(\\s[^>]*)?>([\\s\\S]*?)</${tag}>`, 'gi'));
  return [...elements].filter(([, attributes]) => !/\ssrc=/i.test(attributes ?? '')).map(([, , text]) => hash(text));
}

const POLICY = /(<meta http-equiv="Content-Security-Policy" content=")([^"]*)(">)/;

// The policy's directives, by name, each its list of sources.
function directives(page) {
  const policy = POLICY.exec(page);
  if (!policy) fail('no Content-Security-Policy');
  return new Map(policy[2].split(';').map((directive) => {
    const [name, ...sources] = directive.trim().split(/\s+/);
    return [name, sources];
  }));
}

let page = fs.readFileSync(source, 'utf8');
// A script marked data-served stays a file the host serves.
page = page.replace(/<script src="([^"]+)"([^>]*)><\/script>/g, (element, name, attributes) =>
  (/\sdata-served\b/.test(attributes) ? element : `<script${attributes.replace(/\s+defer\b/, '')}>\n${read(name)}</script>`));
page = page.replace(/<link rel="stylesheet" href="([^"]+)">/g, (_, name) => `<style>\n${read(name)}</style>`);

const allowed = { 'script-src': inlineHashes(page, 'script'), 'style-src': inlineHashes(page, 'style') };
const policy = directives(page);
for (const [name, hashes] of Object.entries(allowed)) {
  if (!policy.has(name)) fail(`its policy has no ${name} for the inline elements`);
  policy.get(name).push(...hashes);
}
const written = [...policy].map(([name, sources]) => [name, ...sources].join(' ')).join('; ');
page = page.replace(POLICY, (_, start, __, end) => `${start}${written}${end}`);

// The page as written, checked again.
const check = directives(page);
for (const [name, sources] of check) {
  if (sources.some((entry) => /^'unsafe-(inline|hashes)'$/.test(entry))) fail(`its policy allows any inline code (${name})`);
}
for (const [name, tag] of [['script-src', 'script'], ['style-src', 'style']]) {
  const inline = inlineHashes(page, tag);
  for (const element of inline) {
    if (!check.get(name).includes(element)) fail(`an inline ${tag} that its policy does not allow (${element})`);
  }
  for (const stale of check.get(name).filter((entry) => entry.startsWith("'sha") && !inline.includes(entry))) {
    fail(`its policy allows a ${tag} that the page does not hold (${stale}), a hash gone stale`);
  }
}
const markup = page.replace(/<(script|style)(\s[^>]*)?>[\s\S]*?<\/\1>/gi, '');
if (/<[a-z][^>]*\s(on[a-z]+|style)=/i.test(markup)) fail('an event handler or style attribute, which no hash allows');
fs.writeFileSync(output, page);
