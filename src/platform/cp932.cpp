#include "platform/cp932.h"

#include "platform/charset.h"

namespace pelmora {
namespace {

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace

std::u16string DecodeCp932(std::string_view bytes) {
  // glibc's "CP932" follows the Windows table; its "SHIFT_JIS" does not.
  static Charset cp932("CP932");
  return cp932.Decode(bytes, [](unsigned char) { return u'\uFFFD'; });
}

std::size_t Cp932WholePrefix(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t width = IsLeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
    if (i + width > bytes.size()) break;
    i += width;
  }
  return i;
}

}  // namespace pelmora
