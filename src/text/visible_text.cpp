/*
 * Rewrites text so that control and format characters show as printable signs. The text is walked
 * by code points; each one is replaced by caret notation, replaced by its code in angle brackets,
 * or copied unchanged. The form for whole lines cuts the text at each CR LF first and passes the
 * pieces through the same rewriting.
 */
#include "text/visible_text.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "text/utf.h"

namespace pelmora {
namespace {

// General category Cf (Unicode 15.1), with U+2028 and U+2029, as ranges of
// code points in ascending order.
constexpr std::pair<char32_t, char32_t> kFormatRanges[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

// Expects a control character only. Adding "@" (0x40) gives the caret letter: ESC, 0x1B, becomes
// "[", and U+009B becomes "M-^[" once 0x80 is taken off.
void AppendControl(std::u16string& visible, char16_t c) {
  if (c >= 0x80) {
    visible += u"M-^";
    visible += static_cast<char16_t>((c - 0x80) + u'@');
  } else if (c == 0x7F) {
    visible += u"^?";
  } else {
    visible += u'^';
    visible += static_cast<char16_t>(c + u'@');
  }
}

}  // namespace

// The binary search relies on ranges that ascend and do not overlap. U+200C finds 0x200B-0x200F
// and is inside; U+2030 finds 0x2060-0x2064, which starts after it, so the answer is false.
bool IsFormatCharacter(char32_t c) {
  // The first range that does not end before c.
  const auto* range = std::lower_bound(std::begin(kFormatRanges), std::end(kFormatRanges), c,
                                       [](const auto& r, char32_t code) { return r.second < code; });
  return range != std::end(kFormatRanges) && range->first <= c;
}

std::u16string CodePointText(char32_t c) {
  constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string text = u"U+";
  // Starts at four digits and grows while higher ones are set: U+E0041 moves the shift to 16,
  // giving five digits. The bound of 28 keeps the test from shifting by 32 bits.
  int shift = 12;
  while (shift < 28 && (c >> (shift + 4)) != 0) shift += 4;
  for (; shift >= 0; shift -= 4) text += kDigits[(c >> shift) & 0xF];
  return text;
}

std::u16string VisibleText(std::u16string_view text) {
  std::u16string visible;
  visible.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t start = i;
    const char32_t c = ReadCodePoint(text, i);
    // The size check must come before the cast, which would otherwise narrow U+1001B to ESC.
    if (c < 0x10000 && IsControlCharacter(static_cast<char16_t>(c))) {
      AppendControl(visible, static_cast<char16_t>(c));
    } else if (IsFormatCharacter(c)) {
      visible += u"<" + CodePointText(c) + u">";
    } else {
      // Copies from the start because `i` may now stand on the second half of a pair. A lone
      // surrogate is copied as it is.
      visible += text.substr(start, i + 1 - start);
    }
  }
  return visible;
}

std::u16string VisibleLines(std::u16string_view text, std::u16string_view line_end) {
  std::u16string lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(u"\r\n", start);
    lines += VisibleText(text.substr(start, end - start));  // to the end when npos
    if (end == std::u16string_view::npos) return lines;
    // The line end is added as given, not made visible. Text that ends in CR LF leaves an empty
    // last piece, so the result ends with the line end.
    lines += line_end;
    start = end + 2;
  }
}

}  // namespace pelmora
