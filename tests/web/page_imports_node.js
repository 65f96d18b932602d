// The functions the page gives the program (src/platform/web/page_imports.h),
// for the test programs under node: the page's own code-page table
// (web/program.js, before the program's JavaScript), and the script's path
// as the program's address.
mergeInto(LibraryManager.library, {
  pelmora_fill_cp932_row: function(row, lead, trails) {
    pelmoraFillCp932Row(HEAPU16, row, lead, trails);
  },
  pelmora_program_address__deps: ['malloc'],
  pelmora_program_address: function() {
    const address = require('path').resolve(process.argv[1]);
    const size = lengthBytesUTF8(address) + 1;
    const text = _malloc(size);
    if (!text) return 0;
    stringToUTF8(address, text, size);
    return text;
  },
});
