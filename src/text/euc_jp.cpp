#include "text/euc_jp.h"

#include <array>

#include "text/cp932.h"

namespace pelmora {
namespace {

constexpr int kRowSize = 94;  // JIS X 0208 has 94 rows of 94 cells

constexpr bool IsJisByte(unsigned char b) { return b >= 0xA1 && b <= 0xFE; }
constexpr bool IsHalfWidthKatakana(unsigned char b) { return b >= 0xA1 && b <= 0xDF; }

// The code page 932 bytes of the JIS X 0208 character in row `row` and cell
// `cell` (both 1-94): the Shift_JIS arithmetic, two rows to a lead byte.
std::array<char, 2> ShiftJisOf(int row, int cell) {
  const int lead = (row + 1) / 2 + (row <= 62 ? 0x80 : 0xC0);
  const int trail = row % 2 == 1 ? cell + (cell <= 63 ? 0x3F : 0x40) : cell + 0x9E;
  return {static_cast<char>(lead), static_cast<char>(trail)};
}

// Each JIS X 0208 character as the system's code page 932 table decodes it,
// U+FFFD where the table has none. Made once, in one call of the decoder:
// the pairs are separated by line feeds, and a pair the table does not know
// shows as "・", which is row 1, cell 6 and no other.
const std::array<char16_t, kRowSize * kRowSize>& JisTable() {
  static const std::array<char16_t, kRowSize * kRowSize> table = [] {
    std::string bytes;
    bytes.reserve(kRowSize * kRowSize * 3);
    for (int row = 1; row <= kRowSize; ++row) {
      for (int cell = 1; cell <= kRowSize; ++cell) {
        const std::array<char, 2> pair = ShiftJisOf(row, cell);
        bytes.append(pair.data(), pair.size());
        bytes.push_back('\n');
      }
    }
    const std::u16string text = DecodeCp932(bytes);
    constexpr std::size_t kMiddleDot = 5;  // row 1, cell 6
    std::array<char16_t, kRowSize * kRowSize> decoded;
    for (std::size_t i = 0; i < decoded.size(); ++i) {
      const char16_t c = text[2 * i];
      decoded[i] = c == u'\u30FB' && i != kMiddleDot ? u'\uFFFD' : c;
    }
    return decoded;
  }();
  return table;
}

// Length of the valid sequence at the start of the bytes (which start with a
// byte above 0x7F), or 0.
std::size_t SequenceLength(std::string_view s) {
  const auto byte = [&](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0; };
  const unsigned char lead = byte(0);
  if (lead == 0x8E) return IsHalfWidthKatakana(byte(1)) ? 2 : 0;
  if (lead == 0x8F) return IsJisByte(byte(1)) && IsJisByte(byte(2)) ? 3 : 0;
  return IsJisByte(lead) && IsJisByte(byte(1)) ? 2 : 0;
}

}  // namespace

std::u16string DecodeEucJp(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) {
      text.push_back(lead);
      bytes.remove_prefix(1);
      continue;
    }
    const std::size_t length = SequenceLength(bytes);
    const auto second = length > 0 ? static_cast<unsigned char>(bytes[1]) : 0;
    if (length == 2 && lead == 0x8E) {
      text.push_back(static_cast<char16_t>(u'\uFF61' + (second - 0xA1)));
    } else if (length == 2) {
      text.push_back(JisTable()[(lead - 0xA1) * kRowSize + (second - 0xA1)]);
    } else {
      text.push_back(u'\uFFFD');  // JIS X 0212, or no valid sequence
    }
    bytes.remove_prefix(length == 0 ? 1 : length);
  }
  return text;
}

std::size_t EucJpWholePrefix(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const std::size_t width = lead == 0x8F ? 3 : lead == 0x8E || IsJisByte(lead) ? 2 : 1;
    if (i + width > bytes.size()) break;
    i += width;
  }
  return i;
}

EucJpEvidence WeighEucJp(std::string_view bytes) {
  EucJpEvidence evidence;
  bool after_kana = false;
  while (!bytes.empty()) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) {
      after_kana = false;
      bytes.remove_prefix(1);
      continue;
    }
    const std::size_t length = SequenceLength(bytes);
    if (length == 0) return evidence;
    ++evidence.characters;
    const auto second = static_cast<unsigned char>(bytes[1]);
    const bool kana = (lead == 0xA4 && second <= 0xF3) || (lead == 0xA5 && second <= 0xF6);
    evidence.kana += kana;
    evidence.kana_pairs += kana && after_kana;
    after_kana = kana;
    bytes.remove_prefix(length);
  }
  evidence.valid = true;
  return evidence;
}

}  // namespace pelmora
