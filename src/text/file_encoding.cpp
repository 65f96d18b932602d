#include "text/file_encoding.h"

#include <algorithm>

#include "text/cp932.h"
#include "text/utf.h"

namespace pelmora {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// In valid UTF-8 every byte above 0x7F belongs to a multi-byte sequence.
bool IsMultiByteUtf8(std::string_view bytes) {
  const bool beyond_ascii =
      std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  return beyond_ascii && IsValidUtf8(bytes);
}

// Length of the longest prefix that does not end inside a UTF-8 sequence.
std::size_t Utf8WholePrefix(std::string_view bytes) {
  for (std::size_t back = 1; back <= 4 && back <= bytes.size(); ++back) {
    const auto b = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    return length > back ? bytes.size() - back : bytes.size();
  }
  return bytes.size();
}

}  // namespace

Encoding DetectEncoding(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) return Encoding::kUtf8;
  if (bytes.starts_with(kUtf16LeMark) || bytes.starts_with(kUtf16BeMark)) return Encoding::kUtf16;
  return IsMultiByteUtf8(bytes) ? Encoding::kUtf8 : Encoding::kCp932;
}

std::string_view ToParseable(std::string_view bytes, Encoding encoding, std::string& converted) {
  switch (encoding) {
    case Encoding::kCp932: return bytes;
    case Encoding::kUtf8: return bytes.starts_with(kUtf8Mark) ? bytes.substr(kUtf8Mark.size()) : bytes;
    case Encoding::kUtf16: return converted = EncodeUtf8(DecodeUtf16(bytes));
  }
  return bytes;
}

std::u16string DecodeValue(std::string_view value, Encoding encoding, std::uint64_t max_bytes) {
  if (encoding == Encoding::kUtf16) {
    std::u16string text = DecodeUtf8(value);
    if (text.size() > max_bytes / 2) {
      text.resize(static_cast<std::size_t>(max_bytes / 2));
      if (!text.empty() && IsHighSurrogate(text.back())) text.pop_back();
    }
    return text;
  }
  if (value.size() > max_bytes) {
    value = value.substr(0, static_cast<std::size_t>(max_bytes));
    value = value.substr(0, encoding == Encoding::kUtf8 ? Utf8WholePrefix(value) : Cp932WholePrefix(value));
  }
  return encoding == Encoding::kUtf8 ? DecodeUtf8(value) : DecodeCp932(value);
}

std::u16string DecodeUtf16(std::string_view bytes) {
  bool big_endian = false;
  if (bytes.starts_with(kUtf16LeMark)) {
    bytes.remove_prefix(2);
  } else if (bytes.starts_with(kUtf16BeMark)) {
    bytes.remove_prefix(2);
    big_endian = true;
  }
  std::u16string units;
  units.reserve(bytes.size() / 2 + 1);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    units.push_back(static_cast<char16_t>(big_endian ? first << 8 | second : second << 8 | first));
  }
  std::u16string text;
  text.reserve(units.size() + 1);
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t c = units[i];
    if (IsHighSurrogate(c) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
      text.push_back(c);
      text.push_back(units[++i]);
    } else {
      text.push_back(IsSurrogate(c) ? u'\uFFFD' : c);
    }
  }
  if (bytes.size() % 2 != 0) text.push_back(u'\uFFFD');
  return text;
}

}  // namespace pelmora
