// EUC-JP: ASCII, JIS X 0208 as two bytes 0xA1-0xFE, half-width katakana as
// 0x8E and one byte 0xA1-0xDF, JIS X 0212 as 0x8F and two bytes 0xA1-0xFE.
// It is decoded through code page 932: a JIS X 0208 character becomes its
// code page 932 (Shift_JIS) bytes by arithmetic and is decoded with
// DecodeCp932, so that text reads with the same table in either encoding
// (rows 13 and 89-92 thus give the NEC and IBM extensions that code page 932
// has there). JIS X 0212 and every code the table leaves out become U+FFFD.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pelmora {

// Decodes the bytes; a byte that starts no valid sequence becomes U+FFFD and
// decoding goes on with the next byte. Zero bytes become U+0000.
std::u16string DecodeEucJp(std::string_view bytes);

// Length of the longest prefix of the bytes that ends on a whole character.
std::size_t EucJpWholePrefix(std::string_view bytes);

// What the bytes hold when read as EUC-JP.
struct EucJpEvidence {
  bool valid = false;            // every byte above 0x7F is part of a valid sequence
  std::uint64_t characters = 0;  // multi-byte characters
  std::uint64_t kana = 0;        // of those, hiragana and katakana (rows 4 and 5)
  std::uint64_t kana_pairs = 0;  // kana that directly follow a kana
};
EucJpEvidence WeighEucJp(std::string_view bytes);

}  // namespace pelmora
