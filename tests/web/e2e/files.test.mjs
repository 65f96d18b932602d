// The sentence file as the page reads it: its encodings, the notices for a
// missing or bad file, and a file the player chooses instead.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import test from 'node:test';
import { pathToFileURL } from 'node:url';
import {
  CHOOSER, MESSAGES, THE_END, TITLES, box, expectEnd, expectMessage, hiddenOf, openBox, puzzleText, sentenceFile, setUp,
  utf8File, withMemoryThatCannotGrow,
} from './lib.mjs';

const env = setUp(test);

// ～＼纊① and あ, byte by byte as Windows writes them in code page 932.
const WINDOWS_SENTENCE = '～＼纊①あ';
const CP932 = {
  '～': [0x81, 0x60], '＼': [0x81, 0x5F], '①': [0x87, 0x40], 'あ': [0x82, 0xA0],
};
const cp932 = (纊) => Buffer.from([...CP932['～'], ...CP932['＼'], ...纊, ...CP932['①'], ...CP932['あ']]);

function utf16(text, bigEndian) {
  const le = Buffer.from('\uFEFF' + text, 'utf16le');
  return bigEndian ? Buffer.from(le).swap16() : le;
}
const utf16File = (sentence, bigEndian) =>
  utf16(`[Sentences]\r\nMaxLen=1000\r\nS1=${sentence}\r\n`, bigEndian);

// Each file plays its sentence: shown as written, and the hidden character,
// typed, is right.
const ENCODINGS = [
  { name: 'code page 932, 纊 in the NEC-selected rows', bytes: sentenceFile(cp932([0xED, 0x40])), sentence: WINDOWS_SENTENCE },
  { name: 'code page 932, 纊 in the IBM rows', bytes: sentenceFile(cp932([0xFA, 0x5C])), sentence: WINDOWS_SENTENCE },
  { name: 'UTF-8', bytes: utf8File(WINDOWS_SENTENCE), sentence: WINDOWS_SENTENCE },
  { name: 'UTF-8 with a byte order mark', bytes: Buffer.concat([Buffer.from([0xEF, 0xBB, 0xBF]), utf8File('駅まで歩く。')]), sentence: '駅まで歩く。' },
  { name: 'UTF-16 little-endian', bytes: utf16File(WINDOWS_SENTENCE, false), sentence: WINDOWS_SENTENCE },
  { name: 'UTF-16 big-endian', bytes: utf16File('雨が降りそうです。', true), sentence: '雨が降りそうです。' },
  // 猫がいる in JIS X 0208: EUC-JP sets the high bits, ISO-2022-JP escapes.
  { name: 'EUC-JP', bytes: sentenceFile([0xC7, 0xAD, 0xA4, 0xAC, 0xA4, 0xA4, 0xA4, 0xEB]), sentence: '猫がいる' },
  { name: 'ISO-2022-JP', bytes: sentenceFile(Buffer.from('\x1B$BG-$,$$$k\x1B(B', 'latin1')), sentence: '猫がいる' },
];

for (const { name, bytes, sentence } of ENCODINGS) {
  test(`a file in ${name} plays`, async () => {
    const page = await env.newPage();
    await page.goto(env.server.site(bytes).url);
    await page.keyboard.type(hiddenOf(sentence, await puzzleText(page)));
    await page.keyboard.press('Enter');
    await expectMessage(page, TITLES.right, { message: MESSAGES.right, icon: '情報' });
    await expectMessage(page, TITLES.answer, { message: sentence, icon: '情報' });
    await page.close();
  });
}

// A notice in the error box, naming the file by its address.
async function expectNotice(page, notice, timeout) {
  const shown = await openBox(page, TITLES.error, timeout);
  assert.equal(shown.icon, 'エラー');
  assert.ok(shown.modal);
  assert.equal(shown.message, notice);
  assert.equal(shown.description, 'エラー');
  assert.equal(shown.focus, 'box');
}

const NOTICES = [
  {
    name: 'a negative MaxLen',
    bytes: Buffer.from('[Sentences]\r\nMaxLen=-1\r\nS1=abc\r\n'),
    notice: (dat) => `文のファイル ${dat} の MaxLen の値 -1 は使えません。0 以上の数にしてください。`,
  },
  {
    name: 'a negative MaxEntryNum',
    bytes: Buffer.from('[Sentences]\r\nMaxEntryNum=-5\r\nS1=abc\r\n'),
    notice: (dat) => `文のファイル ${dat} の MaxEntryNum の値 -5 は使えません。0 以上の数にしてください。`,
  },
  {
    name: 'no [Sentences]',
    bytes: Buffer.from('[Sentence]\r\nS1=abc\r\n'),
    notice: (dat) => `文のファイル ${dat} には [Sentences] の節がないため、出題できる文がありません。` +
      'どこを直せばよいかは「文のファイルを調べる」のページで調べられます。',
  },
  {
    name: 'nothing playable',
    bytes: utf8File('。', ''),
    notice: (dat) => `文のファイル ${dat} の [Sentences] にある S1 から S64 までの文は、どれも空か、隠せる文字がありません。` +
      'どこを直せばよいかは「文のファイルを調べる」のページで調べられます。',
  },
];

for (const { name, bytes, notice } of NOTICES) {
  test(`a file with ${name} gets its notice`, async () => {
    const site = env.server.site(bytes);
    const page = await env.newPage();
    await page.goto(site.url);
    await expectNotice(page, notice(site.dat));
    assert.equal(await box(page, TITLES.error).getByRole('textbox').count(), 0, 'no answer asked for');
    assert.deepEqual(page.nativeDialogs, []);
    await page.close();
  });
}

test('a file too large to read gets its notice, and the chooser', async () => {
  const site = env.server.site(null);
  env.server.oversized.set(new URL(site.dat).pathname, 256 * 2 ** 20 + 1);
  const page = await env.newPage();
  await page.goto(site.url);
  // The page reads the file up to its limit before it knows: 256 MiB, which
  // takes Firefox some 15 s here.
  await expectNotice(page, `文のファイル ${site.dat} が大きすぎます（256 MiB まで）。`, 120000);
  await box(page, TITLES.error).getByLabel(CHOOSER, { exact: true }).waitFor();
  await page.close();
});

// A program whose memory cannot grow, as when the browser has no more to
// give, says of a file larger than the memory it has what it says of a file
// too large, rather than copying it over its own memory.
test('a file the program has no memory for gets the notice of a file too large', async () => {
  const site = env.server.site(null);
  env.server.oversized.set(new URL(site.dat).pathname, 32 * 2 ** 20);
  await withMemoryThatCannotGrow(env.server, async () => {
    const page = await env.newPage();
    await page.goto(site.url);
    await expectNotice(page, `文のファイル ${site.dat} が大きすぎます（256 MiB まで）。`);
    await page.close();
  });
});

// The page reads a file while the program loads, and a large one on to
// its end once the program has told how much it reads: 40 MiB of "S",
// which arrive before the program does, are read whole, and found to hold
// no section.
test('a large file is read to its end', async () => {
  const site = env.server.site(null);
  env.server.oversized.set(new URL(site.dat).pathname, 40 * 2 ** 20);
  env.server.slow.set(new URL(site.url.replace('index.html', 'pelmora.wasm')).pathname, 3000);
  const page = await env.newPage();
  await page.goto(site.url);
  await expectNotice(page, NOTICES.find((n) => n.name === 'no [Sentences]').notice(site.dat));
  await page.close();
});

// Where the page cannot have its file, the notice offers a chooser; the
// chosen file then plays.
async function chooseAndPlay(page) {
  const sentence = '窓を開けると涼しい風が入ってきた。';
  await box(page, TITLES.error).getByLabel(CHOOSER, { exact: true }).setInputFiles({
    name: 'mine.dat', mimeType: 'application/octet-stream', buffer: utf8File(sentence),
  });
  await page.keyboard.type(hiddenOf(sentence, await puzzleText(page)));
  await page.keyboard.press('Enter');
  await expectMessage(page, TITLES.right, { message: MESSAGES.right, icon: '情報' });
  await expectMessage(page, TITLES.answer, { message: sentence, icon: '情報' });
  await expectEnd(page);
}

// A file the host does not have or fails to send, and one the network fails
// to bring: each said in its own words.
const UNREAD = [
  { name: 'a missing file (404)', status: 404, notice: (dat) => `文のファイル ${dat} が見つかりません。` },
  {
    name: 'a server error (500)',
    status: 500,
    notice: (dat) => `文のファイル ${dat} を読めません（サーバーの答えは HTTP 500 Internal Server Error）。`,
  },
  {
    name: 'a download cut off half-way',
    status: 200,
    breaks: (server, address) => server.cutOff.add(address),
    notice: (dat) => `文のファイル ${dat} を読めません（ダウンロードが途中で切れました）。`,
  },
  {
    name: 'a network failure',
    breaks: (server, address) => server.broken.add(address),
    notice: (dat) => `文のファイル ${dat} を読めません（ネットワークにつながっていないか、サーバーが答えません）。`,
  },
];

for (const { name, status, breaks, notice } of UNREAD) {
  test(`${name} is named in the notice, and a chosen file plays`, async () => {
    const site = env.server.site(null);
    const address = new URL(site.dat).pathname;
    if (breaks) breaks(env.server, address);
    else if (status !== 404) env.server.failing.set(address, status);
    const page = await env.newPage();
    await page.goto(site.url);
    await expectNotice(page, notice(site.dat));
    assert.deepEqual(env.server.statuses(site.dat), status ? [status] : []);
    await chooseAndPlay(page);
    await page.close();
  });
}

test('after a notice the end offers to read the file again, or to choose one', async () => {
  const site = env.server.site(null);
  const page = await env.newPage();
  await page.goto(site.url);
  await box(page, TITLES.error).getByRole('button', { name: 'OK', exact: true }).click();
  await page.getByText('クイズを始められませんでした。もう一度読み込むか、文のファイルを選んでください。').waitFor();
  assert.equal(await page.getByText(THE_END).count(), 0);
  await page.getByLabel(CHOOSER, { exact: true }).waitFor();
  const sentence = '雨が降りそうです。';
  fs.writeFileSync(path.join(site.dir, 'default.dat'), utf8File(sentence));
  await page.getByRole('button', { name: 'もう一度', exact: true }).click();
  await page.keyboard.type(hiddenOf(sentence, await puzzleText(page)));
  await page.keyboard.press('Enter');
  await expectMessage(page, TITLES.right, { message: MESSAGES.right, icon: '情報' });
  await page.close();
});

test('a server silent for 10 s is said, with a chooser, while the download goes on', async () => {
  const sentence = '窓を開けると涼しい風が入ってきた。';
  const site = env.server.site(utf8File(sentence));
  env.server.slow.set(new URL(site.dat).pathname, 30000);
  const page = await env.newPage();
  await page.goto(site.url);
  await page.getByText('文のファイルがまだ届きません。このまま待つか、端末にある文のファイルを選んでください。')
    .waitFor({ timeout: 20000 });
  await page.getByLabel(CHOOSER, { exact: true }).setInputFiles({
    name: 'mine.dat', mimeType: 'application/octet-stream', buffer: utf8File(sentence),
  });
  await page.keyboard.type(hiddenOf(sentence, await puzzleText(page)));
  await page.keyboard.press('Enter');
  await expectMessage(page, TITLES.right, { message: MESSAGES.right, icon: '情報' });
  await page.close();
});

// Names cross into the program as UTF-16, surrogate pairs whole.
test('a chosen file named with characters beyond the BMP is named whole', async () => {
  const page = await env.newPage();
  await page.goto(env.server.site(null).url);
  const name = '𠮷野家の文😀.dat';
  await box(page, TITLES.error).getByLabel(CHOOSER, { exact: true }).setInputFiles({
    name, mimeType: 'application/octet-stream', buffer: Buffer.from('[Sentence]\r\nS1=abc\r\n'),
  });
  await expectNotice(page, `文のファイル ${name} には [Sentences] の節がないため、出題できる文がありません。` +
    'どこを直せばよいかは「文のファイルを調べる」のページで調べられます。');
  await page.close();
});

test('a file dropped on the notice plays', async () => {
  const site = env.server.site(null);
  const page = await env.newPage();
  await page.goto(site.url);
  await box(page, TITLES.error).waitFor();
  const sentence = '朝ごはんにパンと卵を食べました。';
  await box(page, TITLES.error).drop('dropped.dat', utf8File(sentence));
  await page.keyboard.type(hiddenOf(sentence, await puzzleText(page)));
  await page.keyboard.press('Enter');
  await expectMessage(page, TITLES.right, { message: MESSAGES.right, icon: '情報' });
  await page.close();
});

test('the page opened from disk (file://) offers the chooser, and a chosen file plays', async () => {
  const site = env.server.site(utf8File('使われない文です。'));
  const page = await env.newPage();
  const url = pathToFileURL(path.join(site.dir, 'index.html')).href;
  await page.goto(url);
  await expectNotice(page, `文のファイル ${decodeURI(new URL('default.dat', url).href)} を読めません` +
    '（ディスクから開いたページには、ブラウザーがその横のファイルを読ませません）。');
  await chooseAndPlay(page);
  assert.ok(fs.existsSync(path.join(site.dir, 'default.dat')));
  await page.close();
});
