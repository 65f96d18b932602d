// The authors' page: the report of pelmora --check on default.dat beside the
// page, or on a file the author chooses or drops.
'use strict';

(() => {
  const report = document.getElementById('report');
  const checked = document.getElementById('checked');
  const checkedName = document.getElementById('checked-name');
  const programReady = pelmoraPage.loadProgram({});
  const { fileLimit } = pelmoraPage;
  let latest = 0;

  async function check(reading) {
    const call = ++latest;
    report.textContent = '調べています…';
    let program;
    try {
      program = await programReady;
    } catch (error) {
      const why = await pelmoraPage.whyNotLoaded(error);
      if (why && call === latest) report.textContent = why;
      return;
    }
    try {
      const file = await reading;
      // The file named once, below the report; its lines name it short. A
      // copy kept from an earlier visit is named as such.
      if (call === latest) {
        checkedName.textContent = file.kept ? `${file.display}（${file.keptBecause}ため、前に読み込んだ写し）` : file.display;
        checked.hidden = false;
      }
      const text = pelmoraPage.callWithFile(program, 'pelmora_check', file.chosen ? file : { ...file, display: 'default.dat' });
      if (text === 0) throw new RangeError('no memory left for the report');
      const lines = pelmoraPage.readText16(program, text).replace(/\r\n/g, '\n');
      program._free(text);
      if (call === latest) report.textContent = lines;
      if (call === 1) pelmoraPage.keepOffline();
    } catch (error) {
      console.error(error);
      if (call === latest) report.textContent = '調べられませんでした。このページを読み込み直してください。';
    }
  }

  const chooser = document.getElementById('file');
  chooser.addEventListener('change', () => {
    if (chooser.files[0]) check(pelmoraPage.readChosenFile(chooser.files[0], fileLimit));
  });
  pelmoraPage.acceptDrops((file) => check(pelmoraPage.readChosenFile(file, fileLimit)));
  check(pelmoraPage.firstFile);
})();
