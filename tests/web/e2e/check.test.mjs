// The authors' page: the report of `pelmora --check` on the file beside it
// and on a file the author chooses.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import test from 'node:test';
import { CHOOSER, sentenceFile, setUp, utf8File, withMemoryThatCannotGrow } from './lib.mjs';

const env = setUp(test);

const report = (page) => page.getByRole('region', { name: '報告', exact: true });

async function reportText(page, expected) {
  await report(page).getByText(expected).first().waitFor({ timeout: 20000 });
  return report(page).innerText();
}

test('check.html reports on default.dat beside it, then on a chosen file', async () => {
  const site = env.server.site(sentenceFile(Buffer.from([0x82, 0xA0, 0x82, 0xA2, 0x81, 0x42])));
  const page = await env.newPage();
  await page.goto(site.url.replace('index.html', 'check.html'));
  const first = await reportText(page, 'として読みました');
  assert.match(first, /コードページ 932 \(Shift_JIS\) として読みました/);
  assert.ok(first.startsWith('default.dat: '), first);
  assert.equal(await page.locator('#checked').innerText(), `調べたファイル: ${site.dat}`, 'the address once, with the report');
  assert.doesNotMatch(first, /S01/);
  assert.equal(await report(page).evaluate((e) => getComputedStyle(e.querySelector('pre') ?? e).whiteSpace).then((w) => w.startsWith('pre')), true, 'preformatted');

  // A file whose author wrote S01, a full-width ＝ and a control character,
  // under a name that would be markup (a file's name holds no "/"): the lines
  // that say so, each naming it.
  const chosen = Buffer.from('[Sentences]\r\nS01=あいう。\r\nS2＝かきく。\r\nS3=x\x1By。\r\n', 'utf8');
  const name = '<b>x<b>.dat';
  await page.getByLabel(CHOOSER, { exact: true }).setInputFiles({ name, mimeType: 'text/plain', buffer: chosen });
  const second = await reportText(page, 'S01');
  for (const line of [
    `${name}: UTF-8 として読みました（ASCII 以外の文字がどれも UTF-8 として正しいため）。`,
    `${name}:2: キー「S01」は S1 としては読まれません。先頭の 0 を取って S1 と書いてください。`,
    `${name}:3: 全角の「＝」はキーと値の区切りになりません。半角の「=」にしてください。`,
    `${name}:4: S3 には制御文字 エスケープ (U+001B) があります。消してください。`,
  ]) assert.ok(second.split('\n').includes(line), `${line} in\n${second}`);
  assert.equal(await page.locator('b').count(), 0, 'nothing from the file becomes markup');
  await page.close();
});

test('check.html says so when the server sends a web page for default.dat', async () => {
  const site = env.server.site(Buffer.from('<!DOCTYPE html><title>Log in</title>'));
  const page = await env.newPage();
  await page.goto(site.url.replace('index.html', 'check.html'));
  const text = await reportText(page, 'ウェブページ');
  assert.match(text, /^文のファイル default\.dat を読めません（サーバーが文のファイルの代わりにウェブページを送ってきました。/);
  await page.close();
});

// A file under a full-width ［Sentences］, and one that is no text: each
// fault said once, and a binary file in one line.
const ONCE = [
  {
    name: 'a full-width section header',
    bytes: Buffer.from('［Sentences］\r\nS1＝あいう。\r\n', 'utf8'),
    lines: [
      'x.dat: [Sentences] の節がありません。文は [Sentences] の行のあとに S1=… のように書きます。',
      'x.dat:1: 全角の「［」で始まる行は節の見出しになりません。半角で [Sentences] と書いてください。',
      'x.dat:2: 全角の「＝」はキーと値の区切りになりません。半角の「=」にしてください。',
    ],
  },
  {
    name: 'a binary file',
    bytes: Buffer.from(Array.from({ length: 4000 }, (_, i) => (i * 7919 + (i >> 4)) % 256)),
    lines: ['x.dat: 値が 0 のバイトや制御文字が多く、テキストのファイルではないようです。文はテキストエディターで書き、UTF-8 か Shift_JIS で保存してください。'],
  },
];

for (const { name, bytes, lines } of ONCE) {
  test(`check.html reports each finding once for ${name}`, async () => {
    const page = await env.newPage();
    await page.goto(env.server.site(sentenceFile(Buffer.from('あ', 'utf8'))).url.replace('index.html', 'check.html'));
    await reportText(page, 'として読みました');
    await page.getByLabel(CHOOSER, { exact: true }).setInputFiles({ name: 'x.dat', mimeType: 'text/plain', buffer: bytes });
    const text = await reportText(page, 'x.dat');
    const findings = text.split('\n').filter((line) => /^x\.dat(:\d+)?: /.test(line) && !/として読みました|出題できません/.test(line));
    assert.deepEqual(findings, lines, text);
    await page.close();
  });
}

// What the reader makes of a sentence beside what the file shows: quotation
// marks taken off, and characters of several code points, which are never
// hidden (葛 and its variation selector, ｶ and its dakuten).
test('check.html tells of quotation marks taken off and characters of several code points', async () => {
  const site = env.server.site(utf8File('"true" または "false"', '葛\u{E0100}ｶﾞ。', 'あい'));
  const page = await env.newPage();
  await page.goto(site.url.replace('index.html', 'check.html'));
  const text = await reportText(page, '両端');
  for (const line of [
    'default.dat:4: S1 は両端の「"」が外されて「true" または "false」と読まれます。「"」も出題するには、' +
      'もう一組の「"」で囲んで S1=""true" または "false"" と書いてください。',
    'default.dat:5: S2 には隠せる文字がありません（最後の文字、か\u309A、ｶﾞ、✋🏽、🇯🇵のように 2 つ以上の符号が合わさって ' +
      '1 文字に見える文字は隠しません）。',
  ]) assert.ok(text.split('\n').includes(line), `${line} in\n${text}`);
  await page.close();
});

// A file larger than the memory the program can have is reported as one too
// large, not copied over the program's memory.
test('check.html reports a file it has no memory for as too large', async () => {
  const site = env.server.site(null);
  env.server.oversized.set(new URL(site.dat).pathname, 32 * 2 ** 20);
  await withMemoryThatCannotGrow(env.server, async () => {
    const page = await env.newPage();
    await page.goto(site.url.replace('index.html', 'check.html'));
    const text = await reportText(page, '大きすぎます');
    assert.match(text, /^文のファイル default\.dat が大きすぎます（256 MiB まで）。/);
    await page.close();
  });
});

// On the narrowest phone the page fits its width, whatever address it lies
// at; its report is in the page's own text size; and the name of the file
// does not push the report down when it comes.
test('check.html fits 320 pixels at a long address, its report in the page\'s text size, steady', async () => {
  const site = env.server.site(sentenceFile(Buffer.from([0x82, 0xA0, 0x82, 0xA2, 0x81, 0x42])));
  const folder = `${'とても長いフォルダーの名前'.repeat(4)}${'alongfoldernamewithnobreak'.repeat(3)}`;
  fs.mkdirSync(path.join(site.dir, folder));
  for (const name of fs.readdirSync(site.dir)) {
    if (name !== folder) fs.copyFileSync(path.join(site.dir, name), path.join(site.dir, folder, name));
  }
  const page = await env.newPage({ viewport: { width: 320, height: 640 } });
  await page.goto(site.url.replace('index.html', `${encodeURIComponent(folder)}/check.html`));
  await reportText(page, 'として読みました');
  const shown = await page.evaluate(() => ({
    sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
    named: document.getElementById('checked-name').textContent,
    report: getComputedStyle(document.getElementById('report')).fontSize,
    text: getComputedStyle(document.querySelector('main p')).fontSize,
  }));
  assert.ok(shown.named.includes(folder), shown.named);
  assert.equal(shown.sideways, false, 'no wider than the screen');
  assert.equal(shown.report, shown.text);
  if (env.engine === 'chromium') {
    // Chromium tells of each shift of the layout, and of what moved.
    const moved = await page.evaluate(() => new Promise((resolve) => {
      new PerformanceObserver((list) => resolve(list.getEntries().flatMap((e) => e.sources.map((s) => s.node?.nodeName ?? '?'))))
        .observe({ type: 'layout-shift', buffered: true });
      requestAnimationFrame(() => requestAnimationFrame(() => resolve([])));
    }));
    assert.deepEqual(moved.filter((name) => name !== 'FOOTER'), [], 'what moved, other than the footer below the report');
  }
  await page.close();
});

test('both pages describe themselves in Japanese, for a link\'s preview', async () => {
  const site = env.server.site(sentenceFile(Buffer.from('あ', 'utf8')));
  const page = await env.newPage();
  for (const name of ['index.html', 'check.html']) {
    await page.goto(site.url.replace('index.html', name));
    const description = await page.evaluate(() => document.querySelector('meta[name="description"]')?.content ?? '');
    assert.match(description, /^[\u3000-\u30FF\u4E00-\u9FFF].{20,}/u, `${name}: ${description}`);
  }
  await page.close();
});
