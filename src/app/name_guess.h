// Guessing what a key or section name that the reader does not take was
// meant to be: full-width letters, blanks, typing errors and leading zeros
// are what authors get wrong without seeing it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

// Full-width ASCII (U+FF01 to U+FF5E) as ASCII and the ideographic space as
// a space: the forms an author may type without seeing the difference.
char16_t Narrow(char16_t c);

// A section name meant to be [Sentences]: a typing error or two away, or
// written in full-width letters.
bool MeantAsSentences(std::u16string_view name);

// Whether the name, narrowed and without blanks, is "S" and digits.
bool LooksLikeEntry(std::u16string_view name);

// Why a key that looks like an entry is not read as one; nullopt when it
// does not look like one, or is one written with leading zeros, which
// needs the other entries' numbers to be answered.
std::optional<std::u16string> NotAnEntry(std::u16string_view name);

// The number of a key written as S01: leading zeros and nothing else that
// keeps it from being an entry.
std::optional<std::int32_t> ZeroPaddedNumber(std::string_view name);

}  // namespace pelmora
