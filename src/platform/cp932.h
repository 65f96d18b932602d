// Code page 932 (Windows Shift-JIS) to UTF-16, as Windows maps it: 0x5C is
// the backslash, 0x7E the tilde, and the NEC and IBM extension rows decode.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pelmora {

// Decodes the bytes; each zero byte becomes U+0000. A byte that starts no
// valid character becomes U+FFFD and decoding goes on with the next byte.
std::u16string DecodeCp932(std::string_view bytes);

// Length of the longest prefix of the bytes that ends on a whole character,
// so that a two-byte character cut after its first byte can be dropped.
std::size_t Cp932WholePrefix(std::string_view bytes);

}  // namespace pelmora
