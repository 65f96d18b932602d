#include <windows.h>

#include "text/cp932.h"

namespace pelmora {

// The system's own answer, undefined codes included: it reads "・" for them.
std::u16string DecodeCp932(std::string_view bytes) {
  constexpr UINT kCodePage = 932;
  std::u16string text;
  if (bytes.empty()) return text;
  const int length = static_cast<int>(bytes.size());
  const int n = ::MultiByteToWideChar(kCodePage, 0, bytes.data(), length, nullptr, 0);
  text.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  ::MultiByteToWideChar(kCodePage, 0, bytes.data(), length, reinterpret_cast<wchar_t*>(text.data()), n);
  return text;
}

}  // namespace pelmora
