// ペルモラ on Windows: one quiz on a Japanese sentence per start, in the
// system's own dialogs. It has no main window and takes no command line.
#include "app/quiz.h"
#include "platform/win32/win32_platform.h"

#include <windows.h>  // after the program's headers: it defines MB_ICON* as macros

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  pelmora::Win32Platform platform;
  pelmora::frmPelmora(platform).Form_Load();  // ends the program: nothing after it runs
  return 0;
}
