// The quiz page: the program's boxes as modal <dialog>s, one quiz on each
// start, the end with a button to play again, and the choice of a sentence
// file from the device when the page has none to read.
'use strict';

(() => {
  const statusLine = document.getElementById('status');
  const end = document.getElementById('end');
  const again = document.getElementById('again');

  let boxCount = 0;
  // A box whose title names it and whose message describes it; nothing from
  // the program becomes markup: every text is set as text.
  function makeBox(title, className) {
    const id = `box${++boxCount}`;
    const dialog = document.createElement('dialog');
    dialog.className = className;
    dialog.setAttribute('aria-labelledby', `${id}-title`);
    dialog.setAttribute('aria-describedby', `${id}-message`);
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

  function show(dialog, done) {
    document.body.append(dialog);
    return new Promise((resolve) => {
      dialog.addEventListener('close', () => {
        dialog.remove();
        resolve(done());
      }, { once: true });
      dialog.showModal();
      if (!keptOffline) {
        keptOffline = true;
        requestAnimationFrame(() => setTimeout(pelmoraPage.keepOffline));
      }
    });
  }

  // The question: the prompt, a field with the focus, OK and キャンセル.
  // Enter answers, but not the Enter that commits an input method's text.
  function ask(prompt, title) {
    const { dialog, id } = makeBox(title, 'box question');
    const label = document.createElement('label');
    label.id = `${id}-message`;
    label.htmlFor = `${id}-answer`;
    label.className = 'reading prompt';
    label.textContent = prompt;
    const field = document.createElement('input');
    field.id = `${id}-answer`;
    field.className = 'reading';
    field.type = 'text';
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
    dialog.append(label, field, buttons);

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
    return show(dialog, () => reply);
  }

  const icons = {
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

  // A message box: the icon, the message, OK. An error box may offer a file.
  let offerFile = false;
  let chosenFile = null;
  let choosing = null;  // while an error box offers a file: takes the file
  function tell(message, title, icon) {
    if (icon === 'error') console.error(message);
    const { dialog, id } = makeBox(title, `box ${icon}`);
    const body = document.createElement('div');
    body.className = 'message';
    const mark = document.createElement('span');
    mark.className = 'icon';
    mark.setAttribute('role', 'img');
    mark.setAttribute('aria-label', icons[icon].label);
    mark.textContent = icons[icon].mark;
    const text = document.createElement('p');
    text.id = `${id}-message`;
    text.className = 'reading';
    text.textContent = message;
    body.append(mark, text);
    dialog.append(body);
    const ok = button('OK');
    ok.className = 'default';
    ok.addEventListener('click', () => dialog.close());
    if (icon === 'error' && offerFile) {
      choosing = (file) => {
        chosenFile = file;
        dialog.close();
      };
      dialog.append(fileChooser(choosing));
    }
    if (icon === 'error') {
      // Where the desktop points to pelmora --check, the page has check.html.
      const help = document.createElement('p');
      const link = document.createElement('a');
      link.href = 'check.html';
      link.textContent = '文のファイルを調べる（check.html）';
      help.append(link);
      dialog.append(help);
    }
    const buttons = document.createElement('div');
    buttons.className = 'buttons';
    buttons.append(ok);
    dialog.append(buttons);
    ok.autofocus = true;
    return show(dialog, () => {
      choosing = null;
    });
  }

  const programReady = pelmoraPage.loadProgram({ pelmoraBoxes: { ask, tell } });
  const { fileLimit } = pelmoraPage;
  pelmoraPage.acceptDrops((file) => choosing?.(file));
  let source = null;  // a file the player chose, played again on each start

  // One start: the file read anew, one quiz, then the end (or, when the
  // player chose a file in the error box, a start on that file).
  async function start(firstFile) {
    end.hidden = true;
    statusLine.hidden = false;
    statusLine.textContent = '読み込んでいます…';
    let program;
    try {
      program = await programReady;
    } catch (error) {
      statusLine.textContent = `ペルモラを読み込めませんでした（${error.message || error}）。`;
      return;
    }
    const file = await (firstFile ?? (source ? pelmoraPage.readChosenFile(source, fileLimit) : pelmoraPage.fetchSentenceFile(fileLimit)));
    offerFile = file.failure !== 0 || file.chosen || location.protocol === 'file:';
    statusLine.hidden = true;
    try {
      await pelmoraPage.callWithFile(program, 'pelmora_play', file);
    } catch (error) {
      statusLine.hidden = false;
      statusLine.textContent = `ペルモラが止まりました（${error.message || error}）。`;
      return;
    }
    if (chosenFile) {
      source = chosenFile;
      chosenFile = null;
      start();
      return;
    }
    end.hidden = false;
    again.focus();
  }

  again.addEventListener('click', () => start());
  start(pelmoraPage.firstFile);
})();
