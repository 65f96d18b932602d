// The encodings a sentence file may be written in, and how they are told
// apart: a UTF-8 or UTF-16 byte order mark names its encoding; bytes that
// are valid UTF-8 and hold at least one multi-byte sequence are UTF-8; all
// else is code page 932. Code page 932 Japanese text is never valid UTF-8 in
// practice: its kana lead bytes 0x82 and 0x83 are UTF-8 continuation bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pelmora {

enum class Encoding { kCp932, kUtf8, kUtf16 };

Encoding DetectEncoding(std::string_view bytes);

// The file's bytes in the ASCII-compatible form the profile reader parses:
// without a byte order mark, and UTF-16 turned into UTF-8. Only a
// conversion is written to `converted`, which the result then views;
// otherwise the result views `bytes`.
std::string_view ToParseable(std::string_view bytes, Encoding encoding, std::string& converted);

// At most `max_bytes` bytes of a value (in parseable form), counted in the
// file's own encoding (two bytes a UTF-16 code unit), decoded. A character
// that the limit cuts into is dropped whole, a surrogate pair included.
std::u16string DecodeValue(std::string_view value, Encoding encoding, std::uint64_t max_bytes);

// Decodes UTF-16 with or without a byte order mark (little endian without
// one); an unpaired surrogate or an odd last byte becomes U+FFFD.
std::u16string DecodeUtf16(std::string_view bytes);

}  // namespace pelmora
