// The encodings a sentence file may be written in, and how they are told
// apart. The first rule that holds decides:
//  1. A UTF-8 or UTF-16 byte order mark names its encoding.
//  2. Bytes all below 0x80 that hold an escape sequence into JIS X 0208 or
//     half-width katakana (ESC $ B, ESC $ @, ESC ( I) are ISO-2022-JP.
//  3. Bytes that are valid UTF-8 and hold at least one sequence of three or
//     four bytes (kana and kanji take three) are UTF-8. Valid UTF-8 with
//     none but two-byte sequences is code page 932, the format's own
//     encoding: two half-width katakana in code page 932 (ﾈｺ, C8 BA) are
//     also one two-byte UTF-8 character (Ⱥ), and old files written on
//     Windows hold half-width katakana more than such characters.
//  4. Bytes that are UTF-8 but for a few invalid bytes are UTF-8, each invalid
//     byte read as U+FFFD: at most kMaxInvalidUtf8Bytes of them, and at least
//     kUtf8SequencesPerInvalidByte valid sequences of three or four bytes for
//     each (a line pasted from a code page 932 file, a Latin-1 "é").
//  5. Bytes that are valid EUC-JP throughout are EUC-JP when they hold its
//     kana (rows 4 and 5) as a quarter or more of their multi-byte characters
//     and somewhere two kana in a row, and, read as code page 932, they would
//     be at least half half-width katakana but not only that (a byte above
//     0xDF). So a file of a few EUC-JP characters without such a byte ("はい")
//     stays code page 932.
//  6. All else is code page 932 (so is the valid UTF-8 of rule 3 without a
//     long sequence).
// Real code page 932 Japanese text meets none of 2-5: it is not 7-bit; its
// kana lead bytes 0x82 and 0x83 are UTF-8 continuation bytes, so it holds
// next to no valid multi-byte UTF-8 sequences and many invalid bytes; and
// those lead bytes start no EUC-JP sequence, so only text of half-width
// katakana (which rule 5 leaves alone) and of kanji with the lead bytes 0x8E,
// 0x8F or 0xE0-0xFC can be valid EUC-JP.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

enum class Encoding { kCp932, kUtf8, kUtf16, kEucJp, kIso2022Jp };

// Rule 4: how many invalid bytes are a few, and how many valid long UTF-8
// sequences each of them needs.
inline constexpr std::uint64_t kMaxInvalidUtf8Bytes = 4096;
inline constexpr std::uint64_t kUtf8SequencesPerInvalidByte = 4;

// Why the encoding was chosen: the rule that decided, 1 to 6 above, and for
// rule 6 whether the bytes were also valid UTF-8 (of two-byte sequences only).
enum class EncodingReason {
  kByteOrderMark,
  kIso2022JpEscapes,
  kValidUtf8,
  kMostlyUtf8,
  kEucJpKana,
  kDefault,
  kTwoByteUtf8Only,
};

struct EncodingGuess {
  Encoding encoding;
  EncodingReason reason;
  std::uint64_t invalid_bytes = 0;  // kMostlyUtf8: how many bytes read as U+FFFD
};

EncodingGuess GuessEncoding(std::string_view bytes);

// Another encoding the bytes look like, where they were not read in it.
enum class EncodingSuspicion {
  kNoText,            // a quarter or more of the byte pairs are two zeros, or (but in UTF-16) 16 or more
                      // bytes and one in 32 are controls, as in no text
  kUtf16WithoutMark,  // not kNoText, and a quarter or more of the bytes at even or at odd places are zero
  kUtf8Lines,         // a line is valid UTF-8 with two or more sequences of three or four bytes
  kEucJp,             // valid EUC-JP throughout, with kana, but not enough for rule 5
  kIso2022Jp,         // ISO-2022-JP escape sequences, but bytes above 0x7F too
};

// The suspicions that hold for the bytes (the file's original bytes, which
// `guess` came from), in the order listed above.
std::vector<EncodingSuspicion> SuspectEncodings(std::string_view bytes, const EncodingGuess& guess);

// The file's bytes in the ASCII-compatible form the profile reader parses,
// where no byte of a multi-byte character is below 0x80: without a byte
// order mark, UTF-16 turned into UTF-8, ISO-2022-JP into EUC-JP. Only a
// conversion is written to `converted`, which the result then views;
// otherwise the result views `bytes`.
std::string_view ToParseable(std::string_view bytes, Encoding encoding, std::string& converted);

// At most `max_bytes` bytes of a value (in parseable form), decoded. The
// bytes are counted in the file's own encoding (two bytes a UTF-16 code
// unit), but for ISO-2022-JP, whose escape sequences do not count: it counts
// the bytes of its EUC-JP form. A character that the limit cuts into is
// dropped whole, a surrogate pair included.
std::u16string DecodeValue(std::string_view value, Encoding encoding, std::uint64_t max_bytes);

// The bytes of a value (in parseable form) as DecodeValue counts them: the
// least `max_bytes` that lets all of it through.
std::uint64_t ValueBytes(std::string_view value, Encoding encoding);

// Decodes UTF-16 with or without a byte order mark (little endian without
// one); an unpaired surrogate or an odd last byte becomes U+FFFD.
std::u16string DecodeUtf16(std::string_view bytes);

}  // namespace pelmora
