// UTF-8 to and from the program's UTF-16 text.
#pragma once

#include <string>
#include <string_view>

namespace pelmora {

constexpr bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
constexpr bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Decodes UTF-8; each byte that starts no valid sequence (overlong forms and
// surrogates included) becomes U+FFFD and decoding goes on with the next byte.
std::u16string DecodeUtf8(std::string_view bytes);

// Whether the bytes are well-formed UTF-8 throughout.
bool IsValidUtf8(std::string_view bytes);

// Encodes UTF-16 as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string EncodeUtf8(std::u16string_view text);

}  // namespace pelmora
