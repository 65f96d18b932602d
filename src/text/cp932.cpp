#include "text/cp932.h"

namespace pelmora {

char16_t Cp932Undecodable(unsigned char byte) {
  switch (byte) {
    case 0x80: return u'\u0080';
    case 0xA0: return u'\uF8F0';
    case 0xFD: return u'\uF8F1';
    case 0xFE: return u'\uF8F2';
    case 0xFF: return u'\uF8F3';
    default: return u'\uFFFD';
  }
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
