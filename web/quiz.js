// The quiz page: the program's boxes as modal <dialog>s, one quiz on each
// start, the end with a button to play again, and the choice of a sentence
// file from the device when the page has none to read.
'use strict';

(() => {
  const statusLine = document.getElementById('status');
  const keptLine = document.getElementById('kept');
  const end = document.getElementById('end');
  const endText = document.getElementById('end-text');
  const again = document.getElementById('again');
  const content = document.querySelector('main');

  // While the page loads, the focus is on a bar that says so. Orca, once a
  // page has loaded with the focus on no control, reads the page aloud,
  // and a box that opens while it reads is entered without its title, or
  // read as a part of the page. The bar goes once the first box has the
  // focus or the page tells why it cannot start. It takes the focus as the
  // page's autofocus: focused from this script as the page loaded, it was
  // now and then not told to Orca at all, the whole page was.
  let loading = document.createElement('progress');
  loading.setAttribute('aria-labelledby', 'status');
  loading.tabIndex = -1;
  loading.autofocus = true;
  statusLine.after(loading);
  function loaded() {
    loading?.remove();
    loading = null;
  }

  let boxCount = 0;
  // A box whose title names it; nothing from the program becomes markup:
  // every text is set as text.
  function makeBox(title, className) {
    const id = `box${++boxCount}`;
    const dialog = document.createElement('dialog');
    dialog.className = className;
    dialog.setAttribute('aria-labelledby', `${id}-title`);
    const heading = document.createElement('h2');
    heading.id = `${id}-title`;
    heading.textContent = title;
    dialog.append(heading);
    return { dialog, id };
  }

  function button(text) {
    const element = document.createElement('button');
    element.type = 'button';
    element.textContent = text;
    return element;
  }

  // The service worker fetches the page's files once more to keep them for
  // offline play: not before the first box is on screen, so that a first
  // visit does not wait for it (registering takes the page a few
  // milliseconds that the box's first frame would wait for).
  let keptOffline = false;

  // The focus rests on the page's content between two boxes, as each box
  // gives it back there when it closes: left to fall on the whole page, it
  // reached Orca in Firefox only once the next box was open, and Orca then
  // read the box's first line at once, and again with the focus.
  function show(dialog, done, opened = () => {}) {
    content.focus({ preventScroll: true });
    document.body.append(dialog);
    return new Promise((resolve) => {
      // No caret left where the box was: the engine would move it into the
      // next box, and Orca would read the line there before the box.
      dialog.addEventListener('close', () => {
        dialog.remove();
        getSelection().removeAllRanges();
        resolve(done());
      }, { once: true });
      dialog.showModal();
      opened();
      loaded();
      if (!keptOffline) {
        keptOffline = true;
        requestAnimationFrame(() => setTimeout(() => pelmoraPage.keepOffline().then((kept) => kept || sayNoOffline())));
      }
    });
  }

  // Where the browser keeps nothing for offline play, the end says so, for
  // the teacher who can change that.
  function sayNoOffline() {
    const note = document.createElement('p');
    note.className = 'no-offline';
    note.textContent = 'このブラウザーでは、このページをネットワークなしで遊べません' +
      '（HTTPS のアドレスでないか、プライベート ウィンドウなどで保存が許されていないため）。' +
      'ネットワークなしでも遊べるようにするには、このページを置いた人（先生など）が HTTPS のアドレスで配ってください。';
    endText.after(note);
  }

  // The puzzle as text, with each "○" marked so that the eye finds it.
  function puzzleLine(puzzle) {
    const line = document.createElement('p');
    line.className = 'reading puzzle';
    for (const [i, part] of puzzle.split('○').entries()) {
      if (i > 0) {
        const blank = document.createElement('mark');
        blank.textContent = '○';
        line.append(blank);
      }
      line.append(part);
    }
    return line;
  }

  // The question: the prompt, a field with the focus, OK and キャンセル.
  // The field is named by the question and described by the puzzle, so a
  // screen reader reads the sentence once. Enter answers, but not the Enter
  // that commits an input method's text.
  function ask(prompt, title) {
    keepPlayable();
    const { dialog, id } = makeBox(title, 'box question');
    const [question, ...rest] = prompt.split('\n\n');
    const text = document.createElement('div');
    text.className = 'prompt';
    const asked = document.createElement('p');
    asked.id = `${id}-question`;
    asked.textContent = question;
    const puzzle = puzzleLine(rest.join('\n\n'));
    puzzle.id = `${id}-puzzle`;
    text.append(asked, puzzle);
    const field = document.createElement('input');
    field.className = 'reading';
    field.type = 'text';
    field.setAttribute('aria-labelledby', asked.id);
    field.setAttribute('aria-describedby', puzzle.id);
    // More than any answer needs; a paste of a whole book stays out of the program.
    field.maxLength = 4096;
    field.autocomplete = 'off';
    field.spellcheck = false;
    field.setAttribute('autocapitalize', 'off');
    field.enterKeyHint = 'done';  // a phone's keyboard offers to answer
    field.setAttribute('autocorrect', 'off');
    field.autofocus = true;
    const ok = button('OK');
    ok.className = 'default';
    const cancel = button('キャンセル');
    const buttons = document.createElement('div');
    buttons.className = 'buttons';
    buttons.append(ok, cancel);
    dialog.append(text, field, buttons);

    let reply = '';
    ok.addEventListener('click', () => {
      reply = field.value;
      dialog.close();
    });
    cancel.addEventListener('click', () => dialog.close());
    field.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter' || event.isComposing || event.keyCode === 229) return;
      event.preventDefault();
      ok.click();
    });
    // A long sentence scrolls in its box: the blank is brought into view.
    const inView = () => {
      const blank = puzzle.querySelector('mark');
      if (!blank) return;
      const offset = blank.getBoundingClientRect().top - text.getBoundingClientRect().top + text.scrollTop;
      text.scrollTop = offset - (text.clientHeight - blank.offsetHeight) / 2;
    };
    return show(dialog, () => reply, inView);
  }

  const kinds = {
    info: { label: '情報', mark: 'i' },
    warning: { label: '警告', mark: '!' },
    error: { label: 'エラー', mark: '×' },
  };

  // The player's way out of a missing file: a file from the device.
  function fileChooser(choose) {
    const chooser = document.createElement('div');
    chooser.className = 'chooser';
    const label = document.createElement('label');
    label.textContent = '文のファイルを選ぶ';
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = '.dat,.ini,.txt,text/plain';
    label.append(input);
    const hint = document.createElement('p');
    hint.textContent = 'ファイルをこのページにドロップしても選べます。';
    chooser.append(label, hint);
    input.addEventListener('change', () => {
      if (input.files[0]) choose(input.files[0]);
    });
    return chooser;
  }

  // Where the desktop points to pelmora --check, the page has check.html.
  function checkLink() {
    const help = document.createElement('p');
    const link = document.createElement('a');
    link.href = 'check.html';
    link.textContent = '文のファイルを調べる';
    help.append(link);
    return help;
  }

  // While the page waits for the player to choose a file, the chosen file
  // goes here; an error box or the page itself offers the chooser.
  let choosing = null;
  let chosenFile = null;
  pelmoraPage.acceptDrops((file) => choosing?.(file));

  // A message box: the icon, the message, OK. The box itself takes the
  // focus, so that a screen reader reads it whole in every engine: named by
  // its title and its message, described by its kind. (With the focus on
  // OK, right after the previous box had gone, Orca in Chromium said only
  // the button; and Orca reads a focused box's text where the engine gives
  // it, the name where not, so the message is in the name, not again in the
  // description.) Enter and Space press OK, as on a focused OK. Every box
  // is a dialog, the error box too: Orca reads an alert when it appears,
  // before and after the focus, and said its message three times. An error
  // box may offer a file.
  let offerFile = false;
  function tell(message, title, kind) {
    if (kind === 'error') console.error(message);
    const { dialog, id } = makeBox(title, `box ${kind}`);
    dialog.setAttribute('aria-labelledby', `${id}-title ${id}-message`);
    dialog.setAttribute('aria-describedby', `${id}-kind`);
    dialog.tabIndex = -1;
    const body = document.createElement('div');
    body.className = 'message';
    const mark = document.createElement('span');
    mark.id = `${id}-kind`;
    mark.className = 'icon';
    mark.setAttribute('role', 'img');
    mark.setAttribute('aria-label', kinds[kind].label);
    mark.textContent = kinds[kind].mark;
    const text = document.createElement('p');
    text.id = `${id}-message`;
    text.className = 'reading';
    text.textContent = message;
    body.append(mark, text);
    dialog.append(body);
    const ok = button('OK');
    ok.className = 'default';
    ok.addEventListener('click', () => dialog.close());
    // An error's ways out, below its message: where the screen is short,
    // they scroll and the message stays whole.
    if (kind === 'error') {
      const more = document.createElement('div');
      more.className = 'more';
      if (offerFile) {
        choosing = (file) => {
          chosenFile = file;
          dialog.close();
        };
        more.append(fileChooser(choosing));
      }
      more.append(checkLink());
      dialog.append(more);
    }
    const buttons = document.createElement('div');
    buttons.className = 'buttons';
    buttons.append(ok);
    dialog.append(buttons);
    dialog.addEventListener('keydown', (event) => {
      if (event.target !== dialog || (event.key !== 'Enter' && event.key !== ' ')) return;
      event.preventDefault();
      ok.click();
    });
    return show(dialog, () => {
      choosing = null;
    }, () => dialog.focus());
  }

  // The sentence file of this start, read from the host: once the program
  // asks from it, it is kept for a visit without a network, after the box's
  // first frame.
  let fresh = null;
  function keepPlayable() {
    const { chunks, type } = fresh ?? {};
    if (chunks) requestAnimationFrame(() => setTimeout(() => pelmoraPage.keepSentences(chunks, type)));
    fresh = null;
  }

  const programReady = pelmoraPage.loadProgram({});

  // Plays the quiz the program has started: shows each of its boxes and
  // gives the player's reply, until it ends; returns its exit status.
  async function play(program, quiz) {
    const kindNames = ['info', 'warning', 'error'];
    for (let kind; (kind = program._pelmora_box(quiz)) >= 0;) {
      const text = pelmoraPage.readText16(program, program._pelmora_box_text(quiz));
      const title = pelmoraPage.readText16(program, program._pelmora_box_title(quiz));
      const reply = kind === 0 ? await ask(text, title) : (await tell(text, title, kindNames[kind - 1]), '');
      const at = pelmoraPage.text16(program, reply);
      try {
        program._pelmora_reply(quiz, at);
      } finally {
        program._free(at);
      }
    }
    return program._pelmora_finish(quiz);
  }
  const { fileLimit } = pelmoraPage;
  let source = null;  // a file the player chose, played again on each start

  // A chooser on the page itself, after `where`, while the page waits for
  // a file; at most one.
  let pageChooser = null;
  function offerChooser(where, choose) {
    pageChooser?.remove();
    choosing = choose;
    pageChooser = fileChooser((file) => choosing?.(file));
    where.after(pageChooser);
  }
  function withdrawChooser() {
    pageChooser?.remove();
    pageChooser = null;
    choosing = null;
  }

  const shownSize = (bytes) => (bytes < 1e6 ? `${Math.ceil(bytes / 1e3)} KB` : `${(bytes / 1e6).toFixed(1)} MB`);

  // A download that takes longer than a moment shows how far it has come:
  // its bytes, and a bar where the host tells its length, right away; the
  // status line, which a screen reader reads out, says it every few seconds.
  // Returns what takes it away.
  function showProgress(progress) {
    if (!progress) return () => {};
    const begun = Date.now();
    let line = null;
    let said = 0;
    let saidBytes = 0;
    const timer = setInterval(() => {
      const { received, total } = progress;
      const now = Date.now();
      if (now - begun < 1000) return;
      const shown = total ? `${shownSize(received)} / ${shownSize(total)}` : shownSize(received);
      if (!line) {
        line = document.createElement('p');
        line.className = 'progress';
        const bar = document.createElement('progress');
        bar.setAttribute('aria-label', '文のファイルのダウンロード');
        line.append(bar, document.createElement('span'));
        statusLine.after(line);
      }
      const [bar, text] = line.children;
      bar.hidden = !total;
      if (total) Object.assign(bar, { max: total, value: received });
      text.textContent = ` ${shown}`;
      if (now - said >= 5000 && received > saidBytes) {
        said = now;
        saidBytes = received;
        statusLine.textContent = `文のファイルを読み込んでいます… ${shown}`;
      }
    }, 250);
    return () => {
      clearInterval(timer);
      line?.remove();
    };
  }

  // The sentence file of a start; a server silent for long is said, and the
  // player may choose a file instead while the download goes on.
  async function sentenceFile(reading) {
    const hideProgress = showProgress(reading.progress);
    const picked = new Promise((resolve) => {
      reading.silent?.then(() => {
        statusLine.textContent = '文のファイルがまだ届きません。このまま待つか、端末にある文のファイルを選んでください。';
        offerChooser(statusLine, (file) => {
          source = file;
          resolve(pelmoraPage.readChosenFile(file, fileLimit));
        });
      });
    });
    try {
      return await Promise.race([reading, picked]);
    } finally {
      hideProgress();
      withdrawChooser();
      if (source) reading.abort?.();
    }
  }

  function readAgain() {
    return source ? pelmoraPage.readChosenFile(source, fileLimit) : pelmoraPage.fetchSentenceFile(fileLimit);
  }

  function when(time) {
    return new Date(time).toLocaleString('ja-JP', { dateStyle: 'long', timeStyle: 'short' });
  }

  // One start: the file read anew, one quiz, then the end (or, when the
  // player chose a file in the error box, a start on that file).
  async function start(reading = readAgain()) {
    // Not left on もう一度 as it goes: Orca, told of the whole page's focus
    // only once the question box was open, found the box's field in it and
    // took it in silence.
    if (end.contains(document.activeElement)) content.focus({ preventScroll: true });
    end.hidden = true;
    withdrawChooser();
    keptLine.hidden = true;
    statusLine.hidden = false;
    // Set only when it says something else: a status set anew is read anew,
    // late, over the box that follows.
    if (statusLine.textContent !== '読み込んでいます…') statusLine.textContent = '読み込んでいます…';
    let program;
    try {
      program = await programReady;
    } catch (error) {
      const why = await pelmoraPage.whyNotLoaded(error);
      if (why) statusLine.textContent = why;
      loaded();
      return;
    }
    const file = await sentenceFile(reading);
    offerFile = file.failure !== '' || file.chosen || location.protocol === 'file:';
    fresh = file.failure === '' && !file.chosen && !file.kept ? { chunks: file.chunks, type: file.type } : null;
    if (file.kept) {
      keptLine.textContent = `${file.keptBecause}ため、${when(file.kept)} に読み込んだ文のファイルで出題しています。`;
      keptLine.hidden = false;
    }
    statusLine.hidden = true;
    let status;
    try {
      status = await play(program, pelmoraPage.callWithFile(program, 'pelmora_play', file));
    } catch (error) {
      console.error(error);
      statusLine.hidden = false;
      statusLine.textContent = 'ペルモラが止まりました。このページを読み込み直してください。';
      loaded();
      return;
    }
    fresh = null;
    if (chosenFile) {
      source = chosenFile;
      chosenFile = null;
      start();
      return;
    }
    end.hidden = false;
    endText.textContent = status === 0 ? 'クイズはおしまいです。' : 'クイズを始められませんでした。もう一度読み込むか、文のファイルを選んでください。';
    // Where the page has no caret, Firefox gives Orca none to come from,
    // and Orca then takes the focus on もう一度 in silence.
    getSelection().collapse(document.body, 0);
    again.focus();
    if (status !== 0) {
      offerChooser(again, (file) => {
        source = file;
        start();
      });
    }
  }

  again.addEventListener('click', () => start());
  start(pelmoraPage.firstFile);
})();
