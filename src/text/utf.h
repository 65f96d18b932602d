// UTF-8 to and from the program's UTF-16 text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pelmora {

constexpr bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
constexpr bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// The code point that starts at text[i]: that of a surrogate pair, after
// which `i` stands on the pair's second half, or else the code unit itself,
// a lone surrogate too.
char32_t ReadCodePoint(std::u16string_view text, std::size_t& i);

// Decodes UTF-8; each byte that starts no valid sequence (overlong forms and
// surrogates included) becomes U+FFFD and decoding goes on with the next byte.
std::u16string DecodeUtf8(std::string_view bytes);

// What the bytes hold when read as UTF-8: valid sequences of two to four
// bytes, those of three or four (the form of every kana, kanji and full-width
// sign), and bytes that start no valid sequence (each one U+FFFD when decoded).
struct Utf8Counts {
  std::uint64_t multi_byte_sequences = 0;
  std::uint64_t long_sequences = 0;
  std::uint64_t invalid_bytes = 0;
};
Utf8Counts CountUtf8(std::string_view bytes);

// Encodes UTF-16 as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string EncodeUtf8(std::u16string_view text);

// The number in decimal digits, with a "-" when negative.
std::u16string DecimalText(std::int64_t number);

}  // namespace pelmora
