#include <windows.h>

#include "platform/seams.h"

namespace pelmora {

// The runtime's messages (those of the C and C++ libraries) are in the ANSI
// code page.
std::u16string DecodeSystemText(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int length = static_cast<int>(bytes.size());
  const int n = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0);
  if (n <= 0) return std::u16string(bytes.size(), u'\uFFFD');
  std::u16string text(static_cast<std::size_t>(n), u'\0');
  ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, reinterpret_cast<wchar_t*>(text.data()), n);
  return text;
}

}  // namespace pelmora
