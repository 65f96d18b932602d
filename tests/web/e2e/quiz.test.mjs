// The quiz played in the page as a player plays it: every kind of answer, the
// boxes' titles, icons and texts, the end and playing again.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import test from 'node:test';
import {
  MESSAGES, QUESTION, TITLES, box, expectEnd, expectMessage, hiddenOf, openBox, puzzleText, setUp, utf8File,
} from './lib.mjs';

const env = setUp(test);
const SENTENCE = '朝ごはんにパンと卵を食べました。';

// Each answer, given each way, and the verdict it earns.
const ANSWERS = [
  { name: 'right, by Enter', reply: 'hidden', by: 'Enter', verdict: 'right' },
  { name: 'right, by OK', reply: 'hidden', by: 'OK', verdict: 'right' },
  { name: 'wrong', reply: 'x', by: 'Enter', verdict: 'wrong' },
  { name: 'empty', reply: '', by: 'Enter', verdict: 'wrong' },
  { name: 'the right one and 10,000 more, pasted', reply: 'long', by: 'Enter', verdict: 'wrong' },
  { name: 'cancelled with the right answer typed', reply: 'hidden', by: 'キャンセル', verdict: 'wrong' },
  { name: 'Esc with the right answer typed', reply: 'hidden', by: 'Escape', verdict: 'wrong' },
];

for (const { name, reply, by, verdict } of ANSWERS) {
  test(`answer ${name}: ${verdict}`, async () => {
    const site = env.server.site(utf8File(SENTENCE));
    const page = await env.newPage();
    await page.goto(site.url);
    const puzzle = await puzzleText(page);
    const question = await openBox(page, TITLES.question);
    assert.ok(question.modal);
    // The question, a blank line, the puzzle.
    assert.deepEqual(question.message.split(/\r\n|\n|\r/), [QUESTION, '', puzzle]);

    const field = box(page, TITLES.question).getByRole('textbox', { name: QUESTION });
    assert.ok(await field.evaluate((f) => f === document.activeElement), 'the text field has the focus');
    assert.match(await field.evaluate((f) => document.getElementById(f.getAttribute('aria-describedby'))?.textContent ?? ''), /○/);
    if (reply === 'long') {
      // The field keeps a few thousand characters, more than any answer needs.
      await page.keyboard.insertText(hiddenOf(SENTENCE, puzzle) + 'あ'.repeat(10000));
      assert.equal((await field.inputValue()).length, 4096);
    } else {
      await page.keyboard.type(reply === 'hidden' ? hiddenOf(SENTENCE, puzzle) : reply);
    }
    if (by === 'Enter' || by === 'Escape') await page.keyboard.press(by);
    else await box(page, TITLES.question).getByRole('button', { name: by, exact: true }).click();

    await expectMessage(page, TITLES[verdict], { message: MESSAGES[verdict], icon: verdict === 'right' ? '情報' : '警告' });
    await expectMessage(page, TITLES.answer, { message: SENTENCE, icon: '情報' });
    await expectEnd(page);
    assert.deepEqual(page.nativeDialogs, []);
    assert.deepEqual(await page.errors(), []);
    await page.close();
  });
}

test('the keyboard alone plays a whole quiz, and もう一度 plays again from the file as it is now', async () => {
  const site = env.server.site(utf8File(SENTENCE));
  const page = await env.newPage();
  await page.goto(site.url);
  await page.keyboard.type(hiddenOf(SENTENCE, await puzzleText(page)));
  await page.keyboard.press('Enter');
  for (const title of [TITLES.right, TITLES.answer]) {
    await box(page, title).waitFor();
    await page.keyboard.press('Enter');
    await box(page, title).waitFor({ state: 'hidden' });
  }
  await expectEnd(page);

  // The author edits the file between two plays: the next start reads it anew.
  const edited = '駅までは歩いて十分ぐらいです。';
  fs.writeFileSync(path.join(site.dir, 'default.dat'), utf8File(edited));
  await page.getByRole('button', { name: 'もう一度', exact: true }).click();
  const puzzle = await puzzleText(page);
  await page.keyboard.type(hiddenOf(edited, puzzle));
  await page.keyboard.press('Enter');
  await expectMessage(page, TITLES.right, { message: MESSAGES.right, icon: '情報' });
  await expectMessage(page, TITLES.answer, { message: edited, icon: '情報' });
  await expectEnd(page);
  await page.close();
});

// Enter on the end plays again only while もう一度 has the focus: it must
// have it at every end, not nearly every (WebKit once lost it one round in
// ten), after a quiz and after the error box of a missing file alike.
test('every end gives もう一度 the focus, round after round, keys alone', async () => {
  const site = env.server.site(utf8File(SENTENCE));
  const page = await env.newPage();
  await page.goto(site.url);
  const focusOnAgain = () => page.evaluate(() => document.activeElement?.id === 'again' ? '' : document.activeElement?.outerHTML.slice(0, 80));
  for (let round = 1; round <= 30; round++) {
    const missing = round % 10 === 0;
    if (!missing) {
      await box(page, TITLES.question).waitFor();
      await page.keyboard.press('Enter');
      for (const title of [TITLES.wrong, TITLES.answer]) {
        await box(page, title).waitFor();
        await page.keyboard.press('Enter');
      }
    } else {
      await box(page, TITLES.error).waitFor();
      await page.keyboard.press('Enter');
    }
    await page.getByRole('button', { name: 'もう一度', exact: true }).waitFor({ state: 'visible' });
    assert.equal(await focusOnAgain(), '', `the focus at end ${round}`);
    // The file goes before the tenth start of every ten, and comes back after.
    const file = path.join(site.dir, 'default.dat');
    if (round % 10 === 9) fs.rmSync(file);
    if (missing) fs.writeFileSync(file, utf8File(SENTENCE));
    await page.keyboard.press('Enter');
  }
  assert.deepEqual(await page.errors(), []);
  await page.close();
});

// Sentences shown as text, whatever they hold: markup stays characters,
// control characters show in caret notation, as on the terminal, and format
// characters, which would reorder or hide the rest of the line, by their codes.
const SHOWN = [
  { name: 'markup', sentence: '<img src=x onerror=alert(1)>', shown: '<img src=x onerror=alert(1)>' },
  { name: 'control characters', sentence: 'あ\x1B[31mい\x07う。', shown: 'あ^[[31mい^Gう。' },
  { name: 'format characters', sentence: 'あ\u202Eい\u200Bう\u2066。', shown: 'あ<U+202E>い<U+200B>う<U+2066>。' },
];

for (const { name, sentence, shown } of SHOWN) {
  test(`a sentence with ${name} is shown as text`, async () => {
    const site = env.server.site(utf8File(sentence));
    const page = await env.newPage();
    await page.goto(site.url);
    assert.doesNotMatch(await puzzleText(page), /[\x00-\x1F\x7F\u200B-\u200F\u2028-\u202E\u2060-\u206F]/);
    await page.keyboard.press('Enter');
    await expectMessage(page, TITLES.wrong, { message: MESSAGES.wrong, icon: '警告' });
    const answer = await openBox(page, TITLES.answer);
    assert.equal(answer.message, shown);
    assert.equal(await page.locator('img:not([role])').count(), 0, 'no element made from the sentence');
    await box(page, TITLES.answer).getByRole('button', { name: 'OK' }).click();
    await expectEnd(page);
    assert.deepEqual(page.nativeDialogs, []);
    await page.close();
  });
}

// A host that sends a broken program (files of two builds, a cut upload):
// the page loads itself once more from the host, past the browser's
// copies, and says in Japanese what to do when that fails too.
const LOAD_FAILURE = 'サーバーにあるペルモラのファイルが、そろっていないか壊れています（アップロードの途中かもしれません）。' +
  'しばらくしてから、このページを読み込み直してください。それでも読み込めないときは、このページを置いた人（先生など）に知らせてください。';

for (const mended of [true, false]) {
  test(`a program that fails to load: the page loads once more, ${mended ? 'and plays' : 'then says what to do'}`, async () => {
    const site = env.server.site(utf8File(SENTENCE));
    const wasm = path.join(site.dir, 'pelmora.wasm');
    const good = fs.readFileSync(wasm);
    fs.writeFileSync(wasm, good.subarray(0, 1000));
    const page = await env.newPage();
    // Mended by the time the page fetches its files again past the browser's
    // cache (a fetch with cache: 'reload' asks with Cache-Control: no-cache).
    if (mended) {
      env.server.requested = (url, req) => url.pathname.endsWith('/pelmora.wasm') && req.headers['cache-control'] === 'no-cache' &&
        fs.writeFileSync(wasm, good);
    }
    await page.goto(site.url);
    if (mended) {
      await puzzleText(page);
    } else {
      await page.getByText(LOAD_FAILURE, { exact: true }).waitFor();
    }
    const address = await page.evaluate(() => location.href);
    assert.match(address, /\?reloaded=[0-9a-f]+$/);
    env.server.requested = () => {};
    await page.close();
  });
}
