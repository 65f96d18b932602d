#include <array>

#include "platform/web/page_imports.h"
#include "text/cp932.h"

// The browser's Shift_JIS decoder follows the Windows table for every two-byte
// sequence (NEC and IBM rows, user-defined area), so the table is taken from
// it (pelmora_fill_cp932_row), a lead byte's row when first needed; it errs
// only on single bytes and on undefined codes, which are decoded here instead.

namespace pelmora {
namespace {

constexpr int kLeads = 60;    // 0x81-0x9F and 0xE0-0xFC
constexpr int kTrails = 189;  // 0x40-0xFC; 0x7F is no trail byte and stays unmapped

struct Row {
  bool filled = false;
  std::array<char16_t, kTrails> characters{};
};

// The pair's character, or 0 when code page 932 maps none.
char16_t DecodePair(unsigned char lead, unsigned char trail) {
  if (trail < 0x40 || trail > 0xFC) return 0;
  static std::array<Row, kLeads> rows;
  Row& row = rows[lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31];
  if (!row.filled) {
    pelmora_fill_cp932_row(row.characters.data(), lead, kTrails);
    row.filled = true;
  }
  return row.characters[trail - 0x40];
}

}  // namespace

std::u16string DecodeCp932(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x80) {
      text.push_back(byte);
      i += 1;
    } else if (byte >= 0xA1 && byte <= 0xDF) {
      text.push_back(static_cast<char16_t>(u'\uFF61' + (byte - 0xA1)));  // half-width katakana
      i += 1;
    } else if (const char16_t pair = IsCp932LeadByte(byte) && i + 1 < bytes.size()
                                         ? DecodePair(byte, static_cast<unsigned char>(bytes[i + 1]))
                                         : 0) {
      text.push_back(pair);
      i += 2;
    } else {
      // As on Windows, where the browser would put U+FFFD and read an ASCII
      // second byte again on its own.
      const Cp932Fallback fallback = Cp932Undefined(bytes.substr(i));
      text.push_back(fallback.character);
      i += fallback.bytes;
    }
  }
  return text;
}

}  // namespace pelmora
