// ペルモラ on Windows: one quiz on a Japanese sentence per start, in the
// system's own dialogs. It has no main window; apart from --help, --version
// and --check it ignores its command line.
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/file_check.h"
#include "app/quiz.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_platform.h"
#include "text/utf.h"

#include <windows.h>

namespace {

int Answer(std::string_view text) {
  const std::u16string title(pelmora::frmPelmora::Caption);
  ::MessageBoxW(nullptr, pelmora::Wide(pelmora::DecodeUtf8(text)), pelmora::Wide(title), MB_OK | MB_ICONINFORMATION);
  return 0;
}

// The report goes where the player can read it: into the file or pipe that
// standard output was sent to (as UTF-8), else to the console of the command
// prompt the program was started from, else into a message box.
int Report(const pelmora::CheckReport& report) {
  const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  const DWORD type = out == nullptr || out == INVALID_HANDLE_VALUE ? FILE_TYPE_UNKNOWN : ::GetFileType(out);
  if (type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE) {
    const std::string bytes = pelmora::EncodeUtf8(report.text);
    DWORD written = 0;
    if (!::WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) || written != bytes.size()) {
      return 1;
    }
    return report.status;
  }
  if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
    const HANDLE console = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD written = 0;
    // The prompt was back before the report: start it on a line of its own.
    const std::u16string text = u"\r\n" + report.text;
    const bool shown = console != INVALID_HANDLE_VALUE &&
                       ::WriteConsoleW(console, pelmora::Wide(text), static_cast<DWORD>(text.size()), &written, nullptr);
    if (console != INVALID_HANDLE_VALUE) ::CloseHandle(console);
    if (shown) return report.status;
  }
  const std::u16string title(pelmora::frmPelmora::Caption);
  ::MessageBoxW(nullptr, pelmora::Wide(report.text), pelmora::Wide(title),
                MB_OK | (report.status == 0 ? MB_ICONINFORMATION : MB_ICONEXCLAMATION));
  return report.status;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // A program without a console: the answer shows in a message box, which a
  // start from a shortcut, Explorer or a command prompt all bring to sight.
  switch (pelmora::ParseCommandLine(__argc, __wargv)) {
    case pelmora::Command::kHelp: return Answer(pelmora::HelpText());
    case pelmora::Command::kVersion: return Answer(pelmora::VersionText());
    case pelmora::Command::kCheck: {
      pelmora::Win32Platform platform;
      return Report(pelmora::CheckCommand(platform));
    }
    case pelmora::Command::kPlay: break;
  }
  pelmora::Win32Platform platform;
  pelmora::frmPelmora(platform).Form_Load();  // ends the program: nothing after it runs
  return 0;
}
