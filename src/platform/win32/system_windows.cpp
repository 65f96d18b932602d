#include "platform/system_platform.h"
#include "platform/text_error.h"
#include "platform/win32/error_text.h"

#include <windows.h>

#include <string>

namespace pelmora {

std::filesystem::path SystemServices::ExecutablePath() {
  // The buffer grows until the whole path fits: paths may exceed MAX_PATH.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) throw TextError(u"GetModuleFileNameW: " + ErrorText(::GetLastError()));
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace pelmora
