// The functions the page gives the program (page_imports.h), named to the
// linker; the program is linked as WebAssembly alone, and the page's own
// loader (web/program.js) gives them.
mergeInto(LibraryManager.library, {
  pelmora_fill_cp932_row: function() {},
  pelmora_program_address: function() {},
});
