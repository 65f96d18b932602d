// ペルモラ on Windows: one quiz on a Japanese sentence per start, in the
// system's own dialogs. It has no main window; apart from --help and
// --version it ignores its command line.
#include <cstdlib>

#include "app/command_line.h"
#include "app/quiz.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_platform.h"
#include "text/utf.h"

#include <windows.h>  // after the program's headers: it defines MB_ICON* as macros

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // A program without a console: the answer shows in a message box, which a
  // start from a shortcut, Explorer or a command prompt all bring to sight.
  if (const auto answer = pelmora::CommandLineAnswer(__argc, __wargv)) {
    const std::u16string title(pelmora::frmPelmora::Caption);
    ::MessageBoxW(nullptr, pelmora::Wide(pelmora::DecodeUtf8(*answer)), pelmora::Wide(title), MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  pelmora::Win32Platform platform;
  pelmora::frmPelmora(platform).Form_Load();  // ends the program: nothing after it runs
  return 0;
}
