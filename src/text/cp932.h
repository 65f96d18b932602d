// Code page 932 (Windows Shift-JIS) to UTF-16, as Windows maps it: 0x5C is
// the backslash, 0x7E the tilde, the NEC and IBM extension rows decode, and
// the single bytes 0x80, 0xA0 and 0xFD-0xFF are U+0080 and U+F8F0-U+F8F3.
// A two-byte code that the table leaves undefined (an unassigned code such
// as 0x81AD, a lead byte of no row such as 0x85, or a lead byte before a
// byte that is no second byte) is one "・" (U+30FB), and its second byte goes
// with it whatever that byte is but a zero byte; so is a lead byte that ends
// the text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

// Decodes the bytes; each zero byte becomes U+0000. The table is the
// system's own (iconv, MultiByteToWideChar, the browser's decoder), so this
// is defined once for each system, in platform/ (see platform/seams.h); all
// decode every byte sequence to the same text.
std::u16string DecodeCp932(std::string_view bytes);

// Whether the byte starts a two-byte character.
constexpr bool IsCp932LeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// What Windows reads for the code at the start of `rest` where the system's
// table has none, and how many bytes that takes: "・" for a lead byte and
// the byte after it (unless that is a zero byte); for the single bytes that Windows maps outside JIS
// (0x80, 0xA0, 0xFD-0xFF), which some tables leave out, their characters.
struct Cp932Fallback {
  char16_t character;
  std::size_t bytes;
};
Cp932Fallback Cp932Undefined(std::string_view rest);

// The offsets of the two-byte codes in the bytes that the table leaves
// undefined, which decode as "・" though they are not 0x8145.
std::vector<std::size_t> UndefinedCp932Codes(std::string_view bytes);

// Length of the longest prefix of the bytes that ends on a whole character,
// so that a two-byte character cut after its first byte can be dropped.
std::size_t Cp932WholePrefix(std::string_view bytes);

}  // namespace pelmora
