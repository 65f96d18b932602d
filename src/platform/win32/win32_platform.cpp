#include "platform/win32/win32_platform.h"

#include <windows.h>
#include <commctrl.h>


#include "platform/win32/ask_dialog.h"
#include "platform/win32/error_text.h"
#include "platform/win32/message_box.h"
#include "platform/win32/wide.h"

namespace pelmora {

Win32Platform::Win32Platform() {
  // Loads the themed controls that the program's manifest asks for.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);
}

std::u16string Win32Platform::Ask(const std::u16string& prompt, const std::u16string& title) {
  return ShowAskDialog(prompt, title);
}

void Win32Platform::Tell(const std::u16string& message, Notice notice, const std::u16string& title) {
  // The verdicts and the whole sentence, in the font the question was read in.
  if (!ShowMessageBox(message, title, notice, BoxFont::kReading)) {
    throw DialogError(u"メッセージボックスを表示できないため終了します（" + ErrorText(::GetLastError()) + u"）。");
  }
}

void Win32Platform::ReportError(const std::u16string& message, const std::u16string& title) {
  // Where even a dialog cannot be made, the system's own box may still show.
  if (!ShowMessageBox(message, title, Notice::kError, BoxFont::kMessage)) {
    ::MessageBoxW(nullptr, Wide(message), Wide(title), MB_OK | MB_ICONERROR);
  }
}

}  // namespace pelmora
