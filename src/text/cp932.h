// Code page 932 (Windows Shift-JIS) to UTF-16, as Windows maps it: 0x5C is
// the backslash, 0x7E the tilde, the NEC and IBM extension rows decode, and
// the single bytes 0x80, 0xA0 and 0xFD-0xFF are U+0080 and U+F8F0-U+F8F3.
// The table is the system's own (DecodeCp932, platform/seams.h: iconv,
// MultiByteToWideChar, the browser's decoder); all decode every byte sequence
// to the same text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/seams.h"

namespace pelmora {

// Whether the byte starts a two-byte character.
constexpr bool IsCp932LeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// What a byte that the system's table cannot decode stands for: the single
// bytes that Windows maps outside JIS (0x80, 0xA0, 0xFD-0xFF), which some
// tables leave out, and U+FFFD for every other byte.
char16_t Cp932Undecodable(unsigned char byte);

// Length of the longest prefix of the bytes that ends on a whole character,
// so that a two-byte character cut after its first byte can be dropped.
std::size_t Cp932WholePrefix(std::string_view bytes);

}  // namespace pelmora
