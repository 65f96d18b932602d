#include <windows.h>

#include "text/cp932.h"

namespace pelmora {
namespace {

constexpr UINT kCodePage = 932;

// Appends the decoded bytes; false, appending nothing, when they hold a
// sequence the code page does not map.
bool DecodeStrictly(std::string_view bytes, std::u16string& text) {
  const int length = static_cast<int>(bytes.size());
  const int n = ::MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
  if (n <= 0) return false;
  const std::size_t at = text.size();
  text.resize(at + static_cast<std::size_t>(n));
  ::MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(), length,
                        reinterpret_cast<wchar_t*>(text.data() + at), n);
  return true;
}

}  // namespace

std::u16string DecodeCp932(std::string_view bytes) {
  std::u16string text;
  if (bytes.empty() || DecodeStrictly(bytes, text)) return text;
  // Left to itself the system would put its own default character for a bad
  // sequence; one character at a time, a bad one is replaced as everywhere
  // else, and decoding goes on with the next byte.
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t width = IsCp932LeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
    if (i + width <= bytes.size() && DecodeStrictly(bytes.substr(i, width), text)) {
      i += width;
    } else {
      text.push_back(Cp932Undecodable(static_cast<unsigned char>(bytes[i])));
      i += 1;
    }
  }
  return text;
}

}  // namespace pelmora
