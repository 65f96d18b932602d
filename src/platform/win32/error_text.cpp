/*
 * Turns a Windows error code into the system's message, or into the code's number when the lookup
 * fails.
 */
#include "platform/win32/error_text.h"

#include <windows.h>

#include <string>

#include "platform/win32/wide.h"
#include "text/utf.h"

namespace pelmora {

std::u16string ErrorText(unsigned long error) {
  wchar_t* buffer = nullptr;
  const DWORD n = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
      reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // A count of 0 means no message was found: code 5 would then give "error 5".
  std::u16string text = n > 0 ? Utf16(std::wstring_view(buffer, n)) : u"error " + DecodeUtf8(std::to_string(error));
  ::LocalFree(buffer);
  while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n' || text.back() == u' ')) text.pop_back();
  return text;
}

}  // namespace pelmora
