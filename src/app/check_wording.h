// How --check words its findings: the names of encodings and characters,
// and the sentences that say what the reader did and what to write instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sentences/profile.h"
#include "text/file_encoding.h"

namespace pelmora {

std::u16string EncodingName(Encoding encoding);

// How the file was read, and why.
std::u16string DescribeEncoding(const EncodingGuess& guess);

// What the file looks like besides the encoding it was read in.
std::u16string Suspicion(EncodingSuspicion suspicion, Encoding read_as);

// A control or format character as the author can find it: its name, if it
// has a common one, and its code.
std::u16string CharacterName(char32_t c);

// "目に見えない書式文字 " and the names of those of the text, or nothing when
// the text has none.
std::u16string FormatCharactersNamed(std::u16string_view text);

// Why none of a sentence's characters is hidden: each reason that holds for
// its candidates, all but the last character or the only one.
std::u16string NothingHidden(std::u16string_view drawn);

// What is to be said about a limit, "key=value" as the file writes it, from
// how the reader read it; nothing when it reads as a reader of decimal
// digits expects (leading zeros, a sign and blanks included). `rest` is
// the reading's rest, decoded.
std::u16string MisreadNumber(std::u16string_view key_and_value, const NumberReading& reading,
                             std::u16string_view rest);

// The codes that code page 932 leaves undefined, as their bytes ("81 AD"),
// each once, in the order they come.
std::u16string UndefinedCodes(std::string_view line, const std::vector<std::size_t>& at);

}  // namespace pelmora
