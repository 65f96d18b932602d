#include "platform/win32/report_output.h"

#include <algorithm>
#include <string>

#include "platform/win32/message_box.h"
#include "platform/win32/wide.h"
#include "text/utf.h"

namespace pelmora {
namespace {

// A console takes at most this many characters in one call on some Windows.
constexpr std::size_t kConsoleChunk = 8192;

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return ::GetConsoleMode(handle, &mode) != 0;
}

// The code page Windows' console tools write redirected output in: their
// console's, which a program without a console of its own (as this one
// mostly is) learns from the console of the command prompt it was started
// from; without one, the system's OEM code page, a console's first code page.
UINT ConsoleCodePage() {
  if (const UINT own = ::GetConsoleOutputCP(); own != 0) return own;
  if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
    const UINT code_page = ::GetConsoleOutputCP();
    ::FreeConsole();
    if (code_page != 0) return code_page;
  }
  return ::GetOEMCP();
}

// Whether the code page has the report's Japanese: its own texts are in
// Japanese whatever the system's language.
bool HoldsJapanese(UINT code_page) {
  if (code_page == CP_UTF8) return true;
  BOOL lacking = FALSE;
  char bytes[16];
  return ::WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, L"出題できる文", -1, bytes, sizeof bytes, nullptr,
                               &lacking) > 0 &&
         !lacking;
}

}  // namespace

ReportOutput::ReportOutput() {
  const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  const DWORD type = out == nullptr || out == INVALID_HANDLE_VALUE ? FILE_TYPE_UNKNOWN : ::GetFileType(out);
  if (type == FILE_TYPE_CHAR && IsConsole(out)) {
    destination_ = Destination::kConsole;
    out_ = out;
  } else if (type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE || type == FILE_TYPE_CHAR) {
    destination_ = Destination::kBytes;
    out_ = out;
    code_page_ = ConsoleCodePage();
    // A console without Japanese would make the report question marks: there
    // the report is in UTF-8, with the byte order mark by which Notepad and
    // other editors know it.
    if (!HoldsJapanese(code_page_)) {
      code_page_ = CP_UTF8;
      ToBytes(u"\uFEFF");
    }
  } else if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
    out_ = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
    if (out_ != INVALID_HANDLE_VALUE) {
      destination_ = Destination::kConsole;
      own_handle_ = true;
      // The prompt was back before the report: start it on a line of its own.
      ToConsole(u"\r\n");
    }
  }
}

bool ReportOutput::Write(std::u16string_view piece) {
  if (failed_ || piece.empty()) return !failed_;
  std::u16string text;
  if (pending_ != 0) text += pending_;
  text += piece;
  pending_ = 0;
  // A character in two halves is converted whole.
  if (IsHighSurrogate(text.back())) {
    pending_ = text.back();
    text.pop_back();
  }
  Emit(text);
  return !failed_;
}

void ReportOutput::Emit(std::u16string_view text) {
  switch (destination_) {
    case Destination::kBytes: ToBytes(text); break;
    case Destination::kConsole: ToConsole(text); break;
    case Destination::kBox: collected_ += text; break;
  }
}

void ReportOutput::ToBytes(std::u16string_view text) {
  if (text.empty()) return;
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int length = static_cast<int>(text.size());
  const int size = ::WideCharToMultiByte(code_page_, 0, wide, length, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(std::max(size, 0)), '\0');
  if (size <= 0 || ::WideCharToMultiByte(code_page_, 0, wide, length, bytes.data(), size, nullptr, nullptr) != size) {
    failed_ = true;
    return;
  }
  DWORD written = 0;
  if (!::WriteFile(out_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
      written != bytes.size()) {
    failed_ = true;
  }
}

void ReportOutput::ToConsole(std::u16string_view text) {
  while (!text.empty()) {
    std::size_t n = std::min(text.size(), kConsoleChunk);
    if (n < text.size() && IsHighSurrogate(text[n - 1])) --n;
    DWORD written = 0;
    if (!::WriteConsoleW(out_, text.data(), static_cast<DWORD>(n), &written, nullptr) || written == 0) {
      failed_ = true;
      return;
    }
    text.remove_prefix(std::min<std::size_t>(written, n));
  }
}

int ReportOutput::Finish(int status, const std::u16string& title) {
  if (pending_ != 0) {
    // A lone half at the very end: converted as it is, to the default character.
    const char16_t last = pending_;
    pending_ = 0;
    if (!failed_) Emit(std::u16string_view(&last, 1));
  }
  if (destination_ == Destination::kBox) {
    failed_ = !ShowMessageBox(collected_, title, status == 0 ? Notice::kInformation : Notice::kWarning,
                              BoxFont::kMessage);
  }
  if (own_handle_) ::CloseHandle(out_);
  own_handle_ = false;
  return failed_ ? 1 : status;
}

}  // namespace pelmora
