#include "text/visible_text.h"

namespace pelmora {

std::u16string VisibleText(std::u16string_view text) {
  std::u16string visible;
  visible.reserve(text.size());
  for (const char16_t c : text) {
    if (!IsControlCharacter(c)) {
      visible += c;
    } else if (c >= 0x80) {
      visible += u"M-^";
      visible += static_cast<char16_t>((c - 0x80) + u'@');
    } else if (c == 0x7F) {
      visible += u"^?";
    } else {
      visible += u'^';
      visible += static_cast<char16_t>(c + u'@');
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
    lines += line_end;
    start = end + 2;
  }
}

}  // namespace pelmora
