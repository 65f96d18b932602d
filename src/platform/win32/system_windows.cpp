#include "platform/system_platform.h"
#include "platform/win32/wide.h"
#include "text/utf.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace pelmora {

std::u16string ErrorText(unsigned long error) {
  wchar_t* buffer = nullptr;
  const DWORD n = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
      reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::u16string text = n > 0 ? Utf16(std::wstring_view(buffer, n)) : u"error " + DecodeUtf8(std::to_string(error));
  ::LocalFree(buffer);
  while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n' || text.back() == u' ')) text.pop_back();
  return text;
}

std::filesystem::path SystemPlatform::ExecutablePath() {
  // The buffer grows until the whole path fits: paths may exceed MAX_PATH.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) throw std::runtime_error("GetModuleFileNameW: " + EncodeUtf8(ErrorText(::GetLastError())));
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace pelmora
