#include "platform/win32/ask_dialog.h"

#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/reading_text.h"
#include "platform/win32/reading_font.h"
#include "platform/win32/wide.h"

namespace pelmora {
namespace {

constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;
constexpr DWORD kDialogStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_SETFOREGROUND;
constexpr DWORD kDialogExStyle = WS_EX_APPWINDOW;
// The icon the program's resources carry.
constexpr WORD kProgramIconId = 1;

// An in-memory dialog template: a header, then one record per control, each
// starting on a four-byte boundary. Controls start with no size; the dialog
// lays them out for its prompt when it opens.
class DialogTemplate {
 public:
  DialogTemplate(std::u16string_view title, WORD points, std::wstring_view face, WORD controls) {
    DWord(kDialogStyle);
    DWord(kDialogExStyle);
    Word(controls);
    for (int i = 0; i < 4; ++i) Word(0);  // x, y, cx, cy
    Word(0);                              // no menu
    Word(0);                              // the standard dialog class
    String(std::wstring_view(reinterpret_cast<const wchar_t*>(title.data()), title.size()));
    Word(points);
    String(face);
  }

  void Add(WORD id, WORD control_class, DWORD style, DWORD ex_style, std::wstring_view text) {
    if (words_.size() % 2 != 0) Word(0);
    DWord(style | WS_CHILD | WS_VISIBLE);
    DWord(ex_style);
    for (int i = 0; i < 4; ++i) Word(0);
    Word(id);
    Word(0xFFFF);  // a predefined class, named by its atom
    Word(control_class);
    String(text);
    Word(0);  // no creation data
  }

  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Word(WORD w) { words_.push_back(w); }
  void DWord(DWORD d) {
    Word(LOWORD(d));
    Word(HIWORD(d));
  }
  void String(std::wstring_view s) {
    words_.insert(words_.end(), s.begin(), s.end());
    Word(0);
  }

  std::vector<WORD> words_;  // the heap keeps it four-byte aligned
};

// What the dialog procedure works with.
struct Dialog {
  std::u16string prompt;
  std::u16string title;
  HFONT reading_font;  // for the prompt and the answer
  std::u16string answer;
};

// Deletes the font when the dialog is over.
class FontHolder {
 public:
  explicit FontHolder(HFONT font) : font_(font) {}
  ~FontHolder() {
    if (font_ != nullptr) ::DeleteObject(font_);
  }
  FontHolder(const FontHolder&) = delete;
  FontHolder& operator=(const FontHolder&) = delete;
  HFONT get() const { return font_; }

 private:
  HFONT font_;
};

int DluX(HWND dialog, int n) {
  RECT r{0, 0, n, 0};
  ::MapDialogRect(dialog, &r);
  return r.right;
}

int DluY(HWND dialog, int n) {
  RECT r{0, 0, 0, n};
  ::MapDialogRect(dialog, &r);
  return r.bottom;
}

// The size of the text in the font, wrapped at `max_width` pixels the way a
// static control with SS_EDITCONTROL wraps it (Japanese has no blanks).
SIZE MeasureText(HWND window, HFONT font, const std::u16string& text, int max_width) {
  HDC dc = ::GetDC(window);
  const HGDIOBJ old_font = ::SelectObject(dc, font);
  RECT r{0, 0, max_width, 0};
  ::DrawTextW(dc, Wide(text), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS);
  ::SelectObject(dc, old_font);
  ::ReleaseDC(window, dc);
  return {r.right - r.left, r.bottom - r.top};
}

// The width the title bar needs for the title, its icon and its close box.
int TitleBarWidth(HWND dialog, const std::u16string& title) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return 0;
  const HFONT font = ::CreateFontIndirectW(&metrics.lfCaptionFont);
  const int text = MeasureText(dialog, font, title, 0x7FFF).cx;
  ::DeleteObject(font);
  return text + 3 * ::GetSystemMetrics(SM_CXSIZE) + ::GetSystemMetrics(SM_CXSMICON);
}

void SetProgramIcon(HWND dialog) {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  for (const auto& [which, metric_x, metric_y] :
       {std::tuple{ICON_BIG, SM_CXICON, SM_CYICON}, std::tuple{ICON_SMALL, SM_CXSMICON, SM_CYSMICON}}) {
    const HANDLE icon = ::LoadImageW(instance, MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON,
                                     ::GetSystemMetrics(metric_x), ::GetSystemMetrics(metric_y), LR_SHARED);
    if (icon != nullptr) ::SendMessageW(dialog, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
  }
}

int LineHeight(HWND window, HFONT font) {
  HDC dc = ::GetDC(window);
  const HGDIOBJ old_font = ::SelectObject(dc, font);
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  ::SelectObject(dc, old_font);
  ::ReleaseDC(window, dc);
  return static_cast<int>(metrics.tmHeight);
}

// A prompt too tall for the screen even wrapped: in its place a read-only
// edit control with the same ID and text that scrolls, so that the answer
// and the buttons stay on the screen.
void MakePromptScroll(HWND dialog, const Dialog& d) {
  ::DestroyWindow(::GetDlgItem(dialog, kPromptId));
  const HWND prompt = ::CreateWindowExW(
      0, L"EDIT", Wide(d.prompt), WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 0, 0, 0, 0, dialog,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPromptId)), ::GetModuleHandleW(nullptr), nullptr);
  ::SendMessageW(prompt, WM_SETFONT, reinterpret_cast<WPARAM>(d.reading_font), FALSE);
  // First again, right before the answer: a screen reader names a field by
  // the text before it.
  ::SetWindowPos(prompt, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Sizes the dialog for its prompt and its title, within two thirds of the
// work area's width and within its height, and centres it in the work area.
void Layout(HWND dialog, const Dialog& d) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromWindow(dialog, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& work = monitor.rcWork;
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

  RECT frame{0, 0, 0, 0};
  ::AdjustWindowRectEx(&frame, kDialogStyle, FALSE, kDialogExStyle);
  const int frame_width = static_cast<int>(frame.right - frame.left);
  const int frame_height = static_cast<int>(frame.bottom - frame.top);

  // Within two thirds of the work area, lines of at most kReadingLineCharacters
  // read easily; the title may want more.
  const int max_width = std::max(work_width * 2 / 3 - 2 * margin_x, DluX(dialog, 180));
  const int line_width =
      std::min(kReadingLineCharacters * static_cast<int>(MeasureText(dialog, d.reading_font, u"あ", 0x7FFF).cx), max_width);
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
  const int left = static_cast<int>(work.left) + std::max(0, work_width - outer_width) / 2;
  const int top = static_cast<int>(work.top) + std::max(0, work_height - outer_height) / 2;
  ::SetWindowPos(dialog, nullptr, left, top, outer_width, outer_height, SWP_NOZORDER | SWP_NOACTIVATE);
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

// The face and size of the font the system's message boxes use, so that the
// question looks like the boxes that follow it.
std::pair<std::wstring, WORD> MessageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return {L"MS Shell Dlg", 9};
  HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  const int points = ::MulDiv(std::abs(static_cast<int>(metrics.lfMessageFont.lfHeight)), 72, dpi);
  return {metrics.lfMessageFont.lfFaceName, static_cast<WORD>(std::clamp(points, 8, 24))};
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
  if (result == -1 || result == 0) throw std::runtime_error("the question dialog cannot be shown");
  return result == IDOK ? dialog.answer : std::u16string();
}

}  // namespace pelmora
