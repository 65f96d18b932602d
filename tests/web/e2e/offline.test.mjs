// A second visit without a network: the service worker serves the page, its
// script and its WebAssembly, and the copy of the sentence file read last.
import assert from 'node:assert/strict';
import test from 'node:test';
import { MESSAGES, TITLES, expectMessage, hiddenOf, puzzleText, setUp, utf8File } from './lib.mjs';

const env = setUp(test);

test('a second visit plays offline from the cached page and sentence file', async () => {
  const sentence = '駅までは歩いて十分ぐらいです。';
  const page = await env.newPage();
  await page.goto(env.server.site(utf8File(sentence)).url);
  await puzzleText(page);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
  });
  // Once it is active, the worker also has the page's own start in hand.
  await page.reload();
  await puzzleText(page);
  assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the worker controls the page');

  await env.server.stop();  // no host any more, and no network either
  await page.setOffline();
  await page.reload();
  await page.keyboard.type(hiddenOf(sentence, await puzzleText(page)));
  await page.keyboard.press('Enter');
  await expectMessage(page, TITLES.right, { message: MESSAGES.right, icon: '情報' });
  await expectMessage(page, TITLES.answer, { message: sentence, icon: '情報' });
  assert.deepEqual(await page.errors(), []);
  await page.close();
});
