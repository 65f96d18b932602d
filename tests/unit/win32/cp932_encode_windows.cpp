/*
 * Encodes UTF-16 test text as code page 932 through Windows, throwing where no exact form exists.
 */
#include "../fake_platform.h"

#include <windows.h>

#include <stdexcept>

namespace pelmora::testing {

std::string Cp932(const std::u16string& text) {
  // The converter fails on a zero length, which the check below would throw for.
  if (text.empty()) return {};
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int length = static_cast<int>(text.size());
  std::string out(text.size() * 2, '\0');
  BOOL lossy = FALSE;
  // Without this flag, look-alike characters could be substituted.
  const int n = ::WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide, length, out.data(),
                                      static_cast<int>(out.size()), nullptr, &lossy);
  if (n <= 0 || lossy) throw std::runtime_error("text has no code page 932 form");
  out.resize(static_cast<std::size_t>(n));
  return out;
}

}  // namespace pelmora::testing
