#include "platform/win32/ask_dialog.h"

#include <windows.h>

#include <algorithm>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/platform.h"
#include "platform/win32/dialog_parts.h"
#include "platform/win32/error_text.h"
#include "platform/win32/reading_font.h"
#include "platform/win32/wide.h"

namespace pelmora {
namespace {

// The icon the program's resources carry.
constexpr WORD kProgramIconId = 1;

// What the dialog procedure works with.
struct Dialog {
  std::u16string prompt;
  std::u16string title;
  HFONT reading_font;  // for the prompt and the answer
  std::u16string answer;
};

void SetProgramIcon(HWND dialog) {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  for (const auto& [which, metric_x, metric_y] :
       {std::tuple{ICON_BIG, SM_CXICON, SM_CYICON}, std::tuple{ICON_SMALL, SM_CXSMICON, SM_CYSMICON}}) {
    const HANDLE icon = ::LoadImageW(instance, MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON,
                                     ::GetSystemMetrics(metric_x), ::GetSystemMetrics(metric_y), LR_SHARED);
    if (icon != nullptr) ::SendMessageW(dialog, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
  }
}

// A prompt too tall for the screen even wrapped: in its place a read-only
// edit control with the same ID and text that scrolls, so that the answer
// and the buttons stay on the screen.
void MakePromptScroll(HWND dialog, const Dialog& d) {
  ReplaceWithReadOnlyEdit(dialog, kPromptId, d.prompt, d.reading_font, true, 0);
}

// Sizes the dialog for its prompt and its title, within two thirds of the
// work area's width and within its height, and centres it in the work area.
void Layout(HWND dialog, const Dialog& d) {
  const RECT work = WorkArea(dialog);
  const int work_width = static_cast<int>(work.right - work.left);
  const int work_height = static_cast<int>(work.bottom - work.top);

  const int margin_x = DluX(dialog, 7);
  const int margin_y = DluY(dialog, 7);
  const int gap = DluY(dialog, 5);
  const int button_width = DluX(dialog, 50);
  const int button_height = DluY(dialog, 14);
  const int button_gap = DluX(dialog, 4);
  // An edit control is 14 dialog units high for a font 8 units high.
  const int edit_height = std::max(DluY(dialog, 14), LineHeight(dialog, d.reading_font) * 14 / 8);

  const SIZE frame = FrameSize();
  const int frame_width = static_cast<int>(frame.cx);
  const int frame_height = static_cast<int>(frame.cy);

  // Within two thirds of the work area, lines of at most kReadingLineCharacters
  // read easily; the title may want more.
  const int max_width = std::max(work_width * 2 / 3 - 2 * margin_x, DluX(dialog, 180));
  const int line_width = ReadingLineWidth(dialog, d.reading_font, max_width);
  const int text_width = static_cast<int>(MeasureText(dialog, d.reading_font, d.prompt, line_width).cx);
  const int width = std::min(
      std::max({text_width, DluX(dialog, 180), TitleBarWidth(dialog, d.title) - 2 * margin_x}), max_width);
  const SIZE text = MeasureText(dialog, d.reading_font, d.prompt, width);
  const int max_text_height =
      work_height - frame_height - 2 * margin_y - 2 * gap - edit_height - button_height;
  int text_height = static_cast<int>(text.cy);
  if (text_height > max_text_height) {
    MakePromptScroll(dialog, d);
    text_height = std::max(max_text_height, LineHeight(dialog, d.reading_font));
  }

  int y = margin_y;
  ::MoveWindow(::GetDlgItem(dialog, kPromptId), margin_x, y, width, text_height, FALSE);
  y += text_height + gap;
  ::MoveWindow(::GetDlgItem(dialog, kAnswerId), margin_x, y, width, edit_height, FALSE);
  y += edit_height + gap;
  const int cancel_x = margin_x + width - button_width;
  ::MoveWindow(::GetDlgItem(dialog, IDCANCEL), cancel_x, y, button_width, button_height, FALSE);
  ::MoveWindow(::GetDlgItem(dialog, IDOK), cancel_x - button_gap - button_width, y, button_width, button_height,
               FALSE);
  y += button_height + margin_y;

  const int outer_width = width + 2 * margin_x + frame_width;
  const int outer_height = y + frame_height;
  CentreInWorkArea(dialog, work, outer_width, outer_height);
}

std::u16string TextOf(HWND control) {
  std::u16string text(static_cast<std::size_t>(::GetWindowTextLengthW(control)) + 1, u'\0');
  const int n = ::GetWindowTextW(control, reinterpret_cast<wchar_t*>(text.data()), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(std::max(n, 0)));
  return text;
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      ::SetWindowLongPtrW(dialog, DWLP_USER, lparam);
      const auto& d = *reinterpret_cast<const Dialog*>(lparam);
      ::SetDlgItemTextW(dialog, kPromptId, Wide(d.prompt));
      for (const int id : {kPromptId, kAnswerId}) {
        ::SendDlgItemMessageW(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(d.reading_font), FALSE);
      }
      SetProgramIcon(dialog);
      Layout(dialog, d);
      ::SetFocus(::GetDlgItem(dialog, kAnswerId));
      return FALSE;  // the focus is set
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK:
          reinterpret_cast<Dialog*>(::GetWindowLongPtrW(dialog, DWLP_USER))->answer =
              TextOf(::GetDlgItem(dialog, kAnswerId));
          ::EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:  // also Esc and the close box
          ::EndDialog(dialog, IDCANCEL);
          return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

std::u16string ShowAskDialog(const std::u16string& prompt, const std::u16string& title) {
  const auto [face, points] = MessageFont();
  DialogTemplate dialog_template(title, points, face, 4);
  // The prompt is shown as written: no "&" makes a mnemonic, lines break at CR LF.
  dialog_template.Add(kPromptId, kStaticClass, SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, 0, L"");
  dialog_template.Add(kAnswerId, kEditClass, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, WS_EX_CLIENTEDGE,
                      L"");
  dialog_template.Add(IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, L"OK");
  dialog_template.Add(IDCANCEL, kButtonClass, BS_PUSHBUTTON | WS_TABSTOP, 0, L"キャンセル");

  const FontHolder reading_font(CreateReadingFont());
  Dialog dialog{prompt, title, reading_font.get(), {}};
  const INT_PTR result = ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), dialog_template.get(), nullptr,
                                                   DialogProc, reinterpret_cast<LPARAM>(&dialog));
  if (result == -1 || result == 0) {
    throw DialogError(u"問題のダイアログを表示できないため終了します（" + ErrorText(::GetLastError()) + u"）。");
  }
  return result == IDOK ? dialog.answer : std::u16string();
}

}  // namespace pelmora
