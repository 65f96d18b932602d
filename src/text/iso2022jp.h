// ISO-2022-JP: 7-bit text that escape sequences switch between character
// sets: ESC ( B ASCII, ESC ( J JIS X 0201 Roman (read as ASCII), ESC $ @ and
// ESC $ B JIS X 0208, ESC ( I half-width katakana, ESC $ ( D JIS X 0212.
// Bytes 0x21-0x7E inside a JIS X 0208 run are halves of characters and may
// have the values of "[" or "=", so the text is turned into EUC-JP, whose
// multi-byte characters lie wholly above 0x7F, before anything reads it.
#pragma once

#include <string>
#include <string_view>

namespace pelmora {

// Whether the bytes hold an escape sequence into JIS X 0208 or half-width
// katakana (ESC $ @, ESC $ B, ESC ( I).
bool HasIso2022JpEscapes(std::string_view bytes);

// The text as EUC-JP. Every line starts in ASCII, whether or not the line
// before switched back. A JIS X 0208 or JIS X 0212 character cut short by a
// control character or the end, and a byte above 0x5F among half-width
// katakana, become 0xFF, which no EUC-JP sequence starts; an escape sequence
// not listed above is kept as it is.
std::string Iso2022JpToEucJp(std::string_view bytes);

}  // namespace pelmora
