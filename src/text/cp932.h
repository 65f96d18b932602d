// Code page 932 (Windows Shift-JIS) to UTF-16, as Windows maps it: 0x5C is
// the backslash, 0x7E the tilde, the NEC and IBM extension rows decode, and
// the single bytes 0x80, 0xA0 and 0xFD-0xFF are U+0080 and U+F8F0-U+F8F3.
// The table is the system's own (posix/cp932_posix.cpp with iconv,
// win32/cp932_windows.cpp with MultiByteToWideChar); both decode every byte
// sequence to the same text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pelmora {

// Whether the byte starts a two-byte character.
constexpr bool IsCp932LeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// What a byte that the system's table cannot decode stands for: the single
// bytes that Windows maps outside JIS (0x80, 0xA0, 0xFD-0xFF), which some
// tables leave out, and U+FFFD for every other byte.
char16_t Cp932Undecodable(unsigned char byte);

// Decodes the bytes; each zero byte becomes U+0000. A byte that starts no
// valid character becomes U+FFFD and decoding goes on with the next byte.
std::u16string DecodeCp932(std::string_view bytes);

// Length of the longest prefix of the bytes that ends on a whole character,
// so that a two-byte character cut after its first byte can be dropped.
std::size_t Cp932WholePrefix(std::string_view bytes);

}  // namespace pelmora
