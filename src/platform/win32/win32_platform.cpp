#include "platform/win32/win32_platform.h"

#include <windows.h>
#include <commctrl.h>

#include "platform/win32/ask_dialog.h"
#include "platform/win32/wide.h"

namespace pelmora {
namespace {

// The system's icon for the notice.
UINT MessageBoxIcon(Notice notice) {
  switch (notice) {
    case Notice::kInformation: return MB_ICONINFORMATION;
    case Notice::kWarning: return MB_ICONEXCLAMATION;
  }
  return MB_ICONINFORMATION;
}

}  // namespace

Win32Platform::Win32Platform() {
  // Loads the themed controls that the program's manifest asks for.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);
}

std::u16string Win32Platform::Ask(const std::u16string& prompt, const std::u16string& title) {
  return ShowAskDialog(prompt, title);
}

void Win32Platform::Tell(const std::u16string& message, Notice notice, const std::u16string& title) {
  ::MessageBoxW(nullptr, Wide(message), Wide(title), MB_OK | MessageBoxIcon(notice));
}

void Win32Platform::ReportError(const std::u16string& message, const std::u16string& title) {
  ::MessageBoxW(nullptr, Wide(message), Wide(title), MB_OK | MB_ICONERROR);
}

}  // namespace pelmora
