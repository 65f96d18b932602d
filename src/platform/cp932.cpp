#include "platform/cp932.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace pelmora {
namespace {

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// glibc's "CP932" converter follows the Windows table; its "SHIFT_JIS" does not.
iconv_t Converter() {
  static const iconv_t cd = [] {
    iconv_t c = iconv_open("UTF-16LE", "CP932");
    if (c == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("code page 932 converter is missing");
    return c;
  }();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
  return cd;
}

}  // namespace

std::u16string DecodeCp932(std::string_view bytes) {
  iconv_t cd = Converter();
  std::u16string text;
  text.reserve(bytes.size());
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  char buffer[1024];
  while (in_left > 0) {
    char* out = buffer;
    std::size_t out_left = sizeof buffer;
    const std::size_t result = iconv(cd, &in, &in_left, &out, &out_left);
    const int error = errno;
    for (const char* p = buffer; p + 1 < out; p += 2) {
      text.push_back(static_cast<char16_t>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8));
    }
    if (result != static_cast<std::size_t>(-1) || error == E2BIG) continue;
    // EILSEQ or EINVAL: the byte at `in` starts no character of the code page.
    text.push_back(u'\uFFFD');
    ++in;
    --in_left;
  }
  return text;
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
