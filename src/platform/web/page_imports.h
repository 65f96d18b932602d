// What the web's programs take from the page that runs them: the page's
// loader (web/program.js) gives these functions to the WebAssembly, beside
// the few of the C library's own (time, randomness, memory growth).
#pragma once

extern "C" {

// Writes the character of each pair from `lead` and 0x40 on, `trails` of
// them, to `row`, as the browser's Shift_JIS decoder reads it; 0 where it
// maps none.
void pelmora_fill_cp932_row(char16_t* row, int lead, int trails);

// The program's address: the page's, without its query and fragment, whose
// "/" would be taken for a folder's; under node (tests), the script's path.
// UTF-8, in memory the caller frees; null when there is no memory for it.
char* pelmora_program_address();
}
