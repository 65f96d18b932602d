#include "text/cp932.h"

namespace pelmora {
namespace {

constexpr char16_t kMiddleDot = u'\u30FB';  // ・, also the character of 0x8145

}  // namespace

Cp932Fallback Cp932Undefined(std::string_view rest) {
  const auto byte = static_cast<unsigned char>(rest[0]);
  // A zero byte stays itself, though: the text ends there.
  if (IsCp932LeadByte(byte)) return {kMiddleDot, rest.size() > 1 && rest[1] != '\0' ? 2u : 1u};
  switch (byte) {
    case 0x80: return {u'\u0080', 1};
    case 0xA0: return {u'\uF8F0', 1};
    case 0xFD: return {u'\uF8F1', 1};
    case 0xFE: return {u'\uF8F2', 1};
    case 0xFF: return {u'\uF8F3', 1};
    default: return {u'\uFFFD', 1};  // no such byte: every other one is in every table
  }
}

std::vector<std::size_t> UndefinedCp932Codes(std::string_view bytes) {
  std::vector<std::size_t> found;
  // Most text has no "・" at all: decoding it whole shows that at once.
  if (DecodeCp932(bytes).find(kMiddleDot) == std::u16string::npos) return found;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (!IsCp932LeadByte(static_cast<unsigned char>(bytes[i]))) continue;
    const std::string_view code = bytes.substr(i, 2);
    if (code != "\x81\x45" && DecodeCp932(code) == std::u16string(1, kMiddleDot)) found.push_back(i);
    ++i;
  }
  return found;
}

std::size_t Cp932WholePrefix(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t width = IsCp932LeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
    if (i + width > bytes.size()) break;
    i += width;
  }
  return i;
}

}  // namespace pelmora
