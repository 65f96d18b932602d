#include "platform/win32/message_box.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/dialog_parts.h"
#include "platform/win32/reading_font.h"
#include "platform/win32/wide.h"

namespace pelmora {
namespace {

// What the dialog procedure works with.
struct Box {
  std::u16string message;  // lines end in CR LF, as an edit control breaks them
  std::u16string title;
  Notice icon;
  bool reading;  // in the reading font, which `font` then is
  HFONT font;    // the message's; null for the dialog's own
};

const wchar_t* SystemIcon(Notice icon) {
  switch (icon) {
    case Notice::kInformation: return IDI_INFORMATION;
    case Notice::kWarning: return IDI_WARNING;
    case Notice::kError: return IDI_ERROR;
  }
  return IDI_INFORMATION;
}

UINT SystemSound(Notice icon) {
  switch (icon) {
    case Notice::kInformation: return MB_ICONINFORMATION;
    case Notice::kWarning: return MB_ICONWARNING;
    case Notice::kError: return MB_ICONERROR;
  }
  return MB_ICONINFORMATION;
}

// An edit control breaks lines only at CR LF.
std::u16string WithCrLf(const std::u16string& text) {
  std::u16string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) result += u'\r';
    result += text[i];
  }
  return result;
}

// Lines of the message as the control wraps them at its width; the empty
// line after a last line break takes no room.
int WrappedLines(HWND message, const std::u16string& text, int width) {
  ::MoveWindow(message, 0, 0, width, 0x7FFF, FALSE);
  const int lines = static_cast<int>(::SendMessageW(message, EM_GETLINECOUNT, 0, 0));
  return !text.empty() && text.back() == u'\n' ? std::max(lines - 1, 1) : lines;
}

// Tab stops far enough apart for a column of options, as in the help.
constexpr int kTabStopDlus = 64;

void SetUpText(HWND edit) {
  ::SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
  int tab_stop = kTabStopDlus;
  ::SendMessageW(edit, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tab_stop));
}

// Sizes the box for its message and its title within two thirds of the work
// area's width and within its height, and centres it in the work area.
void Layout(HWND dialog, const Box& box) {
  const RECT work = WorkArea(dialog);
  const int work_width = static_cast<int>(work.right - work.left);
  const int work_height = static_cast<int>(work.bottom - work.top);
  const SIZE frame = FrameSize();

  const int margin_x = DluX(dialog, 7);
  const int margin_y = DluY(dialog, 7);
  const int gap_x = DluX(dialog, 7);
  const int gap_y = DluY(dialog, 7);
  const int button_width = DluX(dialog, 50);
  const int button_height = DluY(dialog, 14);
  const int icon_size = ::GetSystemMetrics(SM_CXICON);
  const int text_x = margin_x + icon_size + gap_x;
  const int line_height = LineHeight(dialog, box.font);

  const int max_width = std::max(work_width * 2 / 3 - text_x - margin_x, DluX(dialog, 120));
  const int line_width = !box.reading ? max_width : ReadingLineWidth(dialog, box.font, max_width);
  // Pixels to spare, for the control's own rounding; the control wraps what
  // is wider.
  const int text_width = std::min(WidestLine(dialog, box.font, box.message) + 2, line_width);
  const int title_width = TitleBarWidth(dialog, box.title) - text_x - margin_x;
  int width = std::min(std::max({text_width, title_width, button_width}), work_width - static_cast<int>(frame.cx) - text_x - margin_x);

  HWND message = ::GetDlgItem(dialog, kMessageId);
  int text_height = WrappedLines(message, box.message, width) * line_height;
  const int max_text_height = work_height - static_cast<int>(frame.cy) - 2 * margin_y - gap_y - button_height;
  if (text_height > max_text_height) {
    message = ReplaceWithReadOnlyEdit(dialog, kMessageId, box.message, box.font, true, 0);
    SetUpText(message);
    width += ::GetSystemMetrics(SM_CXVSCROLL);
    text_height = std::max(max_text_height / line_height, 1) * line_height;
  }

  // A line or two beside the icon's middle, as in the system's boxes.
  const int text_y = margin_y + std::max(0, (icon_size - text_height) / 2);
  ::MoveWindow(message, text_x, text_y, width, text_height, FALSE);
  ::MoveWindow(::GetDlgItem(dialog, kMessageIconId), margin_x, margin_y, icon_size, icon_size, FALSE);
  const int client_width = text_x + width + margin_x;
  const int button_y = std::max(text_y + text_height, margin_y + icon_size) + gap_y;
  ::MoveWindow(::GetDlgItem(dialog, IDOK), client_width - margin_x - button_width, button_y, button_width,
               button_height, FALSE);
  CentreInWorkArea(dialog, work, client_width + static_cast<int>(frame.cx),
                   button_y + button_height + margin_y + static_cast<int>(frame.cy));
}

INT_PTR CALLBACK BoxProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto& box = *reinterpret_cast<Box*>(lparam);
      if (box.font == nullptr) box.font = reinterpret_cast<HFONT>(::SendMessageW(dialog, WM_GETFONT, 0, 0));
      const HWND text = ::GetDlgItem(dialog, kMessageId);
      ::SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(box.font), FALSE);
      ::SetWindowTextW(text, Wide(box.message));
      SetUpText(text);
      ::SendDlgItemMessageW(dialog, kMessageIconId, STM_SETICON,
                            reinterpret_cast<WPARAM>(::LoadIconW(nullptr, SystemIcon(box.icon))), 0);
      Layout(dialog, box);
      ::MessageBeep(SystemSound(box.icon));
      ::SetFocus(::GetDlgItem(dialog, IDOK));
      return FALSE;  // the focus is set
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK:
        case IDCANCEL:  // Esc and the close box
          ::EndDialog(dialog, IDOK);
          return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

bool ShowMessageBox(const std::u16string& message, const std::u16string& title, Notice icon, BoxFont font) {
  const auto [face, points] = MessageFont();
  DialogTemplate dialog_template(title, points, face, 3);
  dialog_template.Add(kMessageIconId, kStaticClass, SS_ICON, 0, L"");
  // Read-only text with no frame, on the dialog's own background: it reads as
  // a label, yet can be selected and copied.
  dialog_template.Add(kMessageId, kEditClass, ES_MULTILINE | ES_READONLY | WS_TABSTOP, 0, L"");
  dialog_template.Add(IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, L"OK");

  const FontHolder reading_font(font == BoxFont::kReading ? CreateReadingFont() : nullptr);
  Box box{WithCrLf(message), title, icon, font == BoxFont::kReading, reading_font.get()};
  const INT_PTR result = ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), dialog_template.get(), nullptr,
                                                   BoxProc, reinterpret_cast<LPARAM>(&box));
  return result == IDOK;
}

}  // namespace pelmora
