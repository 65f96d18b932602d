#include "text/cp932.h"

namespace pelmora {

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
