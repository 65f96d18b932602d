#include "text/visible_text.h"

namespace pelmora {

std::u16string VisibleText(std::u16string_view text) {
  std::u16string visible;
  visible.reserve(text.size());
  for (const char16_t c : text) {
    if (c >= 0x80 && c <= 0x9F) {
      visible += u"M-^";
      visible += static_cast<char16_t>((c - 0x80) + u'@');
    } else if (c < 0x20) {
      visible += u'^';
      visible += static_cast<char16_t>(c + u'@');
    } else if (c == 0x7F) {
      visible += u"^?";
    } else {
      visible += c;
    }
  }
  return visible;
}

}  // namespace pelmora
