#include <emscripten.h>

#include <stdexcept>

#include "../fake_platform.h"

namespace pelmora::testing {
namespace {

// Node's own Shift_JIS table (ICU's, as the web's encoding standard has it),
// turned round as that standard encodes: the first of two byte sequences for
// a character, except the NEC-selected rows 0xED and 0xEE, which Windows too
// passes over for the IBM rows. Writes the bytes to `out` (room for two per
// code unit) and returns their number, or -1 for text with no such form.
// clang-format off
EM_JS(int, EncodeShiftJis, (const char16_t* text, int length, char* out), {
  if (!Module.shiftJisTable) {
    const decoder = new TextDecoder('shift_jis', { fatal: true });
    const table = new Map();
    const add = (bytes) => {
      let decoded;
      try { decoded = decoder.decode(new Uint8Array(bytes)); } catch (e) { return; }
      if (decoded.length === 1 && !table.has(decoded)) table.set(decoded, bytes);
    };
    // ASCII as itself: node's table (ICU's) swaps some controls, 0x1A among them.
    for (let b = 0; b < 0x80; b++) table.set(String.fromCharCode(b), [b]);
    for (let b = 0xA1; b < 0xE0; b++) add([b]);
    for (let lead = 0x81; lead < 0xFD; lead++) {
      if (lead >= 0xA0 && lead < 0xE0) continue;
      if (lead === 0xED || lead === 0xEE) continue;
      for (let trail = 0x40; trail < 0xFD; trail++) if (trail !== 0x7F) add([lead, trail]);
    }
    Module.shiftJisTable = table;
  }
  const text16 = HEAPU16.subarray(text >> 1, (text >> 1) + length);
  let n = 0;
  for (const c of String.fromCharCode.apply(null, text16)) {
    const bytes = Module.shiftJisTable.get(c);
    if (!bytes) return -1;
    for (const b of bytes) HEAPU8[out + n++] = b;
  }
  return n;
});
// clang-format on

}  // namespace

std::string Cp932(const std::u16string& text) {
  std::string out(text.size() * 2, '\0');
  const int n = EncodeShiftJis(text.data(), static_cast<int>(text.size()), out.data());
  if (n < 0) throw std::runtime_error("text has no code page 932 form");
  out.resize(static_cast<std::size_t>(n));
  return out;
}

}  // namespace pelmora::testing
