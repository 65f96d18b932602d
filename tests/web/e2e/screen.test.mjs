// The boxes on a phone's and a laptop's screen, the roles and names a screen
// reader finds, and typing through an input method.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import test from 'node:test';
import {
  MESSAGES, QUESTION, TITLES, box, expectEnd, expectMessage, hiddenOf, openBox, puzzleText, setUp, utf8File,
} from './lib.mjs';

const env = setUp(test);

// A sentence too long for one line on any screen, with no break opportunity
// but between its characters.
const LONG = '今日は朝から雨が降っていたので、駅まで歩くのをやめてバスに乗ったら、道がとても混んでいて、'.repeat(4) + '遅れました。';

// Where the open box lies, and whether the page scrolls sideways.
function layout(page, title) {
  return box(page, title).evaluate((d) => {
    const rect = (e) => { const r = e.getBoundingClientRect(); return { x: r.x, y: r.y, right: r.right, bottom: r.bottom, width: r.width, height: r.height }; };
    return {
      box: rect(d),
      // The hidden character's mark and the part of the box that scrolls.
      blank: d.querySelector('.puzzle mark') && rect(d.querySelector('.puzzle mark')),
      prompt: d.querySelector('.prompt') && rect(d.querySelector('.prompt')),
      buttons: [...d.querySelectorAll('button')].map((b) => ({ name: b.textContent.trim(), ...rect(b) })),
      fields: [...d.querySelectorAll('input:not([type=file])')].map((f) => parseFloat(getComputedStyle(f).fontSize)),
      viewport: { width: innerWidth, height: innerHeight },
      // The sentence and the answer field against the page's own text.
      fontSizes: {
        page: parseFloat(getComputedStyle(document.documentElement).fontSize),
        reading: parseFloat(getComputedStyle(d.querySelector('.reading')).fontSize),
      },
      colours: { background: getComputedStyle(d).backgroundColor, text: getComputedStyle(d).color },
      scrollWidth: document.documentElement.scrollWidth,
      lang: document.documentElement.lang,
    };
  });
}

function expectFits(shown, title) {
  const { box: b, viewport: v } = shown;
  const where = `${title} at ${v.width}×${v.height}: ${JSON.stringify(shown)}`;
  assert.ok(shown.scrollWidth <= v.width, `no sideways scrolling: ${where}`);
  assert.ok(b.x >= 0 && b.y >= 0 && b.right <= v.width && b.bottom <= v.height, `box on screen: ${where}`);
  assert.ok(shown.buttons.length > 0);
  for (const button of shown.buttons) {
    assert.ok(button.x >= 0 && button.y >= 0 && button.right <= v.width && button.bottom <= v.height,
      `button ${button.name} on screen: ${where}`);
    assert.ok(button.width >= 44 && button.height >= 44, `button ${button.name} a 44 px touch target: ${where}`);
  }
  for (const size of shown.fields) {
    assert.ok(size >= 16, `answer field at 16 px or more: ${where}`);
    assert.ok(size >= 1.5 * shown.fontSizes.page, `answer field 1.5 times the page's text: ${where}`);
  }
  assert.ok(shown.fontSizes.reading >= 1.5 * shown.fontSizes.page, `the sentence 1.5 times the page's text: ${where}`);
}

// Relative luminance of a computed colour "rgb(r, g, b)".
function luminance(colour) {
  const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map((c) => {
    const v = Number(c) / 255;
    return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

// The font that draws most of the sentence's characters, as the browser chose
// it: only Chromium's own protocol tells.
async function sentenceFont(page, title) {
  const id = await box(page, title).getAttribute('aria-labelledby');
  const cdp = await page.cdp();
  await cdp.send('DOM.enable');
  await cdp.send('CSS.enable');
  const { root } = await cdp.send('DOM.getDocument');
  const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: `dialog[aria-labelledby="${id}"] .reading` });
  const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
  await cdp.detach();
  return fonts.sort((a, b) => b.glyphCount - a.glyphCount)[0]?.familyName ?? '';
}

// A phone in dark mode, a laptop in light mode.
const SCREENS = [
  { viewport: { width: 360, height: 640 }, phone: true, colorScheme: 'dark' },
  { viewport: { width: 1280, height: 800 }, phone: false, colorScheme: 'light' },
];

for (const { viewport, phone, colorScheme } of SCREENS) {
  test(`every box of a long sentence fits ${viewport.width}×${viewport.height}, in ${colorScheme} colours`, async () => {
    const page = await env.newPage({ viewport, phone, colorScheme });
    await page.goto(env.server.site(utf8File(LONG)).url);
    await box(page, TITLES.question).waitFor();
    const question = await layout(page, TITLES.question);
    assert.equal(question.lang, 'ja');
    expectFits(question, TITLES.question);
    const { blank, prompt } = question;
    assert.ok(blank.y >= prompt.y && blank.bottom <= prompt.bottom && blank.bottom <= viewport.height,
      `the blank in view: ${JSON.stringify(question)}`);
    const { background, text } = question.colours;
    assert.equal(luminance(background) < luminance(text), colorScheme === 'dark', `${text} on ${background}`);
    if (env.engine === 'chromium') assert.match(await sentenceFont(page, TITLES.question), /Hiragino|Yu Gothic|Meiryo|Noto Sans CJK JP/);
    await page.keyboard.press('Enter');
    for (const title of [TITLES.wrong, TITLES.answer]) {
      await box(page, title).waitFor();
      expectFits(await layout(page, title), title);
      await box(page, title).getByRole('button', { name: 'OK' }).click();
    }
    await page.close();
  });
}

// Phones held sideways: the prompt scrolls, and the blank is brought into
// its visible part. The sentence's one character that can be hidden lies
// halfway through (the rest are marks and spaces, never hidden).
const HALFWAY = `${'。 '.repeat(100)}あ${'。 '.repeat(100)}。`;
for (const viewport of [{ width: 568, height: 320 }, { width: 740, height: 280 }]) {
  test(`the blank of a long sentence is in view at ${viewport.width}×${viewport.height}`, async () => {
    const page = await env.newPage({ viewport, phone: true });
    await page.goto(env.server.site(utf8File(HALFWAY)).url);
    await box(page, TITLES.question).waitFor();
    const { blank, prompt } = await layout(page, TITLES.question);
    assert.ok(blank.y >= prompt.y && blank.bottom <= prompt.bottom && blank.bottom <= viewport.height,
      `the blank in view: ${JSON.stringify({ blank, prompt })}`);
    await page.close();
  });
}

test('the Enter that commits an input method\'s text does not answer',
  { skip: env.only('chromium', 'an input method\'s composition is made through the DevTools protocol') }, async () => {
  const sentence = 'あああ。';  // whatever is hidden, it is あ
  const page = await env.newPage();
  await page.goto(env.server.site(utf8File(sentence)).url);
  assert.equal(hiddenOf(sentence, await puzzleText(page)), 'あ');
  const cdp = await page.cdp();
  // Typing "a" with a Japanese input method: the composition shows あ, and
  // Enter commits it, its keydown marked as part of the composition.
  await cdp.send('Input.imeSetComposition', { text: 'あ', selectionStart: 1, selectionEnd: 1 });
  await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 229, nativeVirtualKeyCode: 229 });
  await cdp.send('Input.insertText', { text: 'あ' });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, nativeVirtualKeyCode: 13 });
  // Each key's events are handled once the protocol has answered; two frames
  // later, a box the Enter had closed would be gone.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  const field = box(page, TITLES.question).getByRole('textbox');
  assert.ok(await box(page, TITLES.question).isVisible(), 'the question is still asked');
  assert.equal(await field.inputValue(), 'あ');
  // The next Enter, outside any composition, answers.
  await page.keyboard.press('Enter');
  await expectMessage(page, TITLES.right, { message: MESSAGES.right, icon: '情報' });
  await page.close();
});

test('each box is one modal dialog named by its title, described by its kind, its controls named', async () => {
  const sentence = '駅までは歩いて十分ぐらいです。';
  const page = await env.newPage();
  await page.goto(env.server.site(utf8File(sentence)).url);
  const puzzle = await puzzleText(page);
  const question = await openBox(page, TITLES.question);
  // The field is named by the question and described by the puzzle; the box
  // itself repeats neither, so the sentence is read once.
  assert.equal(question.description, '');
  assert.equal(await page.getByRole('dialog').count(), 1, 'one box at a time');
  const dialog = box(page, TITLES.question);
  const field = dialog.getByRole('textbox', { name: QUESTION, exact: true });
  assert.equal(await field.count(), 1, 'the field is named by the question');
  assert.equal(await field.evaluate((f) => document.getElementById(f.getAttribute('aria-describedby')).textContent), puzzle);
  for (const name of ['OK', 'キャンセル']) assert.equal(await dialog.getByRole('button', { name, exact: true }).count(), 1);

  // Tab goes round the box's controls, and out only to the browser's own
  // (the page's body): never to the page behind the box.
  const visited = new Set();
  for (let i = 0; i < 8; i++) {
    await page.keyboard.press('Tab');
    const focused = await dialog.evaluate((d) => {
      const e = document.activeElement;
      return d.contains(e) ? `${e.tagName} ${e.textContent || e.type}` : e === document.body ? 'outside the page' : `behind: ${e.outerHTML}`;
    });
    assert.doesNotMatch(focused, /^behind/, `after ${i + 1} Tab`);
    visited.add(focused);
  }
  assert.ok(visited.has('BUTTON OK') && visited.has('BUTTON キャンセル') && visited.has('INPUT text'), [...visited].join(', '));
  await dialog.getByRole('textbox').fill(hiddenOf(sentence, puzzle));
  await dialog.getByRole('button', { name: 'OK', exact: true }).click();
  // A screen reader announces the verdict, which has the focus: the box's
  // name, the message it shows and its description.
  const verdict = await openBox(page, TITLES.right);
  assert.equal(await page.getByRole('dialog').count(), 1, 'one box at a time');
  assert.equal(verdict.description, '情報');
  assert.equal(verdict.focus, 'box');
  assert.equal(await box(page, TITLES.right).getByRole('img', { name: '情報', exact: true }).count(), 1);
  await page.close();
});

// At 200 % zoom (a laptop's 1280 by 720 pixels seen as 640 by 360) and on
// the narrowest phone, an error box's title and whole message are on screen
// with its OK, however much the file chooser, its hint and the link below
// the message need: they scroll instead.
for (const viewport of [{ width: 640, height: 360 }, { width: 320, height: 568 }]) {
  test(`an error box's message is read whole first, at ${viewport.width} by ${viewport.height}`, async () => {
    const page = await env.newPage({ viewport });
    // A web page sent for the sentence file: the longest of the notices.
    await page.goto(env.server.site(Buffer.from('<!DOCTYPE html><title>Log in</title>')).url);
    await box(page, TITLES.error).waitFor();
    const shown = await box(page, TITLES.error).evaluate((d) => {
      const inView = (e) => { const r = e.getBoundingClientRect(); return r.top >= 0 && r.bottom <= innerHeight && r.height > 0; };
      const message = d.querySelector('.message');
      return {
        title: inView(d.querySelector('h2')),
        message: inView(message),
        whole: message.scrollHeight <= message.clientHeight,
        ok: inView([...d.querySelectorAll('button')].find((b) => b.textContent === 'OK')),
        chooser: d.querySelector('input[type=file]') !== null,
        sideways: document.documentElement.scrollWidth > innerWidth || d.scrollWidth > d.clientWidth,
      };
    });
    assert.deepEqual(shown, { title: true, message: true, whole: true, ok: true, chooser: true, sideways: false });
    await page.close();
  });
}

// WCAG's contrast ratio of two computed colours.
const contrast = (a, b) => {
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
};

// The icon of each kind of box against the box, in light and dark colours
// and in forced colours (Windows' high contrast), where backgrounds are
// the system's and an icon drawn by its background alone would vanish.
// Forced colours are emulated through Chromium's own protocol.
const FORCED = 'forced colours are emulated through the DevTools protocol';
const ICON_SCHEMES = [
  { colorScheme: 'light', forced: false },
  { colorScheme: 'dark', forced: false },
  { colorScheme: 'light', forced: true },
];

for (const { colorScheme, forced } of ICON_SCHEMES) {
  test(`every icon stands out at 3:1, in ${colorScheme} colours${forced ? ', forced' : ''}`,
    { skip: forced && env.only('chromium', FORCED) }, async () => {
    const page = await env.newPage({ colorScheme });
    if (forced) {
      const cdp = await page.cdp();
      await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
    }
    await page.goto(env.server.site(utf8File('あいう。')).url);
    await box(page, TITLES.question).waitFor();
    await page.keyboard.press('Enter');  // wrong: the warning, then the information
    for (const title of [TITLES.wrong, TITLES.answer]) {
      await box(page, title).waitFor();
      const { icon, dialog } = await box(page, title).evaluate((d) => ({
        icon: getComputedStyle(d.querySelector('.icon')).backgroundColor,
        dialog: getComputedStyle(d).backgroundColor,
      }));
      assert.ok(contrast(icon, dialog) >= 3, `${title}: ${icon} on ${dialog}`);
      await box(page, title).getByRole('button', { name: 'OK' }).click();
    }
    await page.close();
  });
}

test('the page follows the browser\'s own font size',
  { skip: env.only('chromium', 'the browser\'s font size is set through the DevTools protocol') }, async () => {
  const page = await env.newPage();
  const cdp = await page.cdp();
  await cdp.send('Page.enable');
  await cdp.send('Page.setFontSizes', { fontSizes: { standard: 24 } });
  await page.goto(env.server.site(utf8File('あいう。')).url);
  await box(page, TITLES.question).waitFor();
  const sizes = await box(page, TITLES.question).evaluate((d) => ({
    title: parseFloat(getComputedStyle(d.querySelector('h2')).fontSize),
    reading: parseFloat(getComputedStyle(d.querySelector('.reading')).fontSize),
  }));
  assert.deepEqual(sizes, { title: 24, reading: 36 });
  await page.close();
});

// axe-core's audit of the page as it stands: each rule it breaks, with the
// elements that break it. The audit's script is run by the driver, as the
// page's own security policy would refuse it.
const AXE = fs.readFileSync(new URL('./node_modules/axe-core/axe.min.js', import.meta.url), 'utf8');
function violations(page) {
  return page.driven.evaluate(`(async () => {
    if (!window.axe) { ${AXE} }
    const { violations } = await window.axe.run(document, { resultTypes: ['violations'] });
    return violations.map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', '));
  })()`);
}

test('axe-core finds nothing to fault in any box, at the end, or on the check page', async () => {
  const page = await env.newPage();
  const audit = async (state) => assert.deepEqual(await violations(page), [], state);
  const site = env.server.site(utf8File('あいう。'));
  await page.goto(site.url);
  await openBox(page, TITLES.question);
  await audit('the question box');
  await page.keyboard.press('Enter');  // no answer: wrong
  for (const title of [TITLES.wrong, TITLES.answer]) {
    await openBox(page, title);
    await audit(title);
    await box(page, title).getByRole('button', { name: 'OK', exact: true }).click();
  }
  await expectEnd(page);
  await audit('the end');
  await page.goto(env.server.site(null).url);
  await openBox(page, TITLES.error);
  await audit('the error box');
  await page.goto(site.url.replace('index.html', 'check.html'));
  await page.getByRole('region', { name: '報告', exact: true }).getByText('出題できる文は').first().waitFor({ timeout: 20000 });
  await audit('the check page');
  await page.close();
});
