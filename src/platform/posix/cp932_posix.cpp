#include "text/cp932.h"

#include "platform/posix/charset.h"

namespace pelmora {
namespace {

// glibc leaves out the single bytes that Windows' table maps to U+0080 and
// to private use characters; they decode here as Windows decodes them.
char16_t SingleByteOutsideGlibc(unsigned char byte) {
  switch (byte) {
    case 0x80: return u'\u0080';
    case 0xA0: return u'\uF8F0';
    case 0xFD: return u'\uF8F1';
    case 0xFE: return u'\uF8F2';
    case 0xFF: return u'\uF8F3';
    default: return u'\uFFFD';
  }
}

}  // namespace

std::u16string DecodeCp932(std::string_view bytes) {
  // glibc's "CP932" follows the Windows table; its "SHIFT_JIS" does not.
  static Charset cp932("CP932");
  return cp932.Decode(bytes, SingleByteOutsideGlibc);
}

}  // namespace pelmora
