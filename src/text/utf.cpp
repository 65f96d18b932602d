/*
 * Converts between UTF-8 bytes and UTF-16 code units. Decoding and counting rest on one validator
 * that examines the front of the remaining bytes, and both step a single byte past a failure, so
 * the invalid bytes counted equal the U+FFFD that decoding puts in for them. Encoding goes through
 * the surrogate-aware reader, which leaves its index on the last unit used, so the loop's own
 * increment moves on.
 */
#include "text/utf.h"

namespace pelmora {
namespace {

// Expects at most 0x10FFFF. U+1F600 less 0x10000 is 0xF600, whose upper bits 0x3D and lower ten
// bits 0x200 give D83D DE00.
void AppendCodePoint(std::u16string& text, char32_t c) {
  if (c < 0x10000) {
    text.push_back(static_cast<char16_t>(c));
  } else {
    c -= 0x10000;
    text.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

// Length of the valid UTF-8 sequence at the start of s, or 0; stores its code point.
std::size_t ValidSequence(std::string_view s, char32_t& code_point) {
  // Where char is signed, a byte such as 0xE3 would be negative without this cast and miss the
  // ranges below. The string must not be empty, as byte 0 is read unchecked.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    code_point = lead;
    return 1;
  }
  std::size_t length;
  char32_t minimum;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, minimum = 0x80, code_point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, minimum = 0x800, code_point = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, minimum = 0x10000, code_point = lead & 0x07;
  } else {
    return 0;
  }
  if (s.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code_point = code_point << 6 | (byte(i) & 0x3F);
  }
  // The minimum rejects overlong forms: E0 80 AF yields 0x2F, below 0x800.
  if (code_point < minimum || code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::u16string DecodeUtf8(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    char32_t c;
    const std::size_t length = ValidSequence(bytes, c);
    AppendCodePoint(text, length == 0 ? U'\uFFFD' : c);
    bytes.remove_prefix(length == 0 ? 1 : length);
  }
  return text;
}

Utf8Counts CountUtf8(std::string_view bytes) {
  Utf8Counts counts;
  while (!bytes.empty()) {
    char32_t c;
    const std::size_t length = ValidSequence(bytes, c);
    counts.multi_byte_sequences += length >= 2;
    counts.long_sequences += length >= 3;
    counts.invalid_bytes += length == 0;
    bytes.remove_prefix(length == 0 ? 1 : length);
  }
  return counts;
}

char32_t ReadCodePoint(std::u16string_view text, std::size_t& i) {
  const char16_t c = text[i];
  // The bounds test comes before the look at the next unit, so a high surrogate ending the text is
  // returned alone.
  if (!IsHighSurrogate(c) || i + 1 >= text.size() || !IsLowSurrogate(text[i + 1])) return c;
  return 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
}

std::string EncodeUtf8(std::u16string_view text) {
  std::string bytes;
  // Three bytes per unit is the most needed: a surrogate pair takes four for two units.
  bytes.reserve(text.size() * 3);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = ReadCodePoint(text, i);
    if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
    if (c < 0x80) {
      bytes.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      bytes.push_back(static_cast<char>(0xC0 | c >> 6));
      bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      bytes.push_back(static_cast<char>(0xE0 | c >> 12));
      bytes.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      bytes.push_back(static_cast<char>(0xF0 | c >> 18));
      bytes.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return bytes;
}

std::u16string DecimalText(std::int64_t number) { return DecodeUtf8(std::to_string(number)); }

}  // namespace pelmora
