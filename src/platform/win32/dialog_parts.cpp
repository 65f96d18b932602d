/*
 * Builds a dialog template in memory and does the measuring and placing that follows once the
 * dialog exists. The constructor writes the header and each Add appends one control, so the number
 * of Add calls must equal the count given to the constructor. Positions and sizes in the template
 * are all zero: the caller measures text in pixels, moves the controls, and lets CentreInWorkArea
 * size the window. Functions that borrow a device context put its old font back before releasing
 * it.
 */
#include "platform/win32/dialog_parts.h"

#include <algorithm>
#include <cstdlib>

#include "platform/reading_text.h"
#include "platform/win32/wide.h"

namespace pelmora {

DialogTemplate::DialogTemplate(std::u16string_view title, WORD points, std::wstring_view face, WORD controls) {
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

void DialogTemplate::Add(WORD id, WORD control_class, DWORD style, DWORD ex_style, std::wstring_view text) {
  // Each control's record must start on a 32-bit boundary: after 27 words one zero is added, so
  // the record begins at word 28.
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

void DialogTemplate::DWord(DWORD d) {
  Word(LOWORD(d));
  Word(HIWORD(d));
}

// One word per UTF-16 unit, then the terminating zero; empty text is that zero alone.
void DialogTemplate::String(std::wstring_view s) {
  words_.insert(words_.end(), s.begin(), s.end());
  Word(0);
}

std::pair<std::wstring, WORD> MessageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return {L"MS Shell Dlg", 9};
  HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  // lfHeight is negative when it gives the character height, hence the abs: -12 at 96 dpi is 12 *
  // 72 / 96 = 9 points.
  const int points = ::MulDiv(std::abs(static_cast<int>(metrics.lfMessageFont.lfHeight)), 72, dpi);
  return {metrics.lfMessageFont.lfFaceName, static_cast<WORD>(std::clamp(points, 8, 24))};
}

// Dialog units scale with the dialog's own font, so the dialog must already exist.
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

// DT_CALCRECT draws nothing and only fits the rectangle to the text, wrapped at max_width. Callers
// that want no wrapping pass 0x7FFF.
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

int WidestLine(HWND window, HFONT font, std::u16string_view text) {
  HDC dc = ::GetDC(window);
  const HGDIOBJ old_font = ::SelectObject(dc, font);
  int widest = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(u'\n'), text.size());
    std::u16string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    const DWORD size = ::GetTabbedTextExtentW(dc, reinterpret_cast<const wchar_t*>(line.data()),
                                              static_cast<int>(line.size()), 0, nullptr);
    widest = std::max(widest, static_cast<int>(LOWORD(size)));
    // The last line has no line feed to skip, so the count is capped: "ab" gives end 2 and removes
    // 2, while "ab\ncd" removes 3 and leaves "cd".
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  ::SelectObject(dc, old_font);
  ::ReleaseDC(window, dc);
  return widest;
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

int TitleBarWidth(HWND dialog, const std::u16string& title) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  // With 0 the title places no demand on the caller's width.
  if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return 0;
  const HFONT font = ::CreateFontIndirectW(&metrics.lfCaptionFont);
  const int text = MeasureText(dialog, font, title, 0x7FFF).cx;
  ::DeleteObject(font);
  // Room beside the text for the icon and the caption buttons, reckoned as three button widths.
  return text + 3 * ::GetSystemMetrics(SM_CXSIZE) + ::GetSystemMetrics(SM_CXSMICON);
}

RECT WorkArea(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
    // These bounds stand if the second query fails too.
    RECT work{0, 0, 640, 480};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
  }
  return monitor.rcWork;
}

// Grown from an empty client area, the rectangle is the borders and title bar alone.
SIZE FrameSize() {
  RECT frame{0, 0, 0, 0};
  ::AdjustWindowRectEx(&frame, kDialogStyle, FALSE, kDialogExStyle);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

int ReadingLineWidth(HWND dialog, HFONT reading_font, int max_width) {
  const int character = static_cast<int>(MeasureText(dialog, reading_font, u"あ", 0x7FFF).cx);
  return std::min(kReadingLineCharacters * character, max_width);
}

void CentreInWorkArea(HWND dialog, const RECT& work, int outer_width, int outer_height) {
  const int work_width = static_cast<int>(work.right - work.left);
  const int work_height = static_cast<int>(work.bottom - work.top);
  // A window larger than the work area starts at its left or top edge instead of beyond it: 600 in
  // 1000 is offset by 200, 1200 in 1000 by 0.
  const int left = static_cast<int>(work.left) + std::max(0, work_width - outer_width) / 2;
  const int top = static_cast<int>(work.top) + std::max(0, work_height - outer_height) / 2;
  ::SetWindowPos(dialog, nullptr, left, top, outer_width, outer_height, SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND ReplaceWithReadOnlyEdit(HWND dialog, int id, const std::u16string& text, HFONT font, bool scrolls,
                             DWORD ex_style) {
  const HWND old = ::GetDlgItem(dialog, id);
  // The neighbour and the tab stop must be read before the old control is destroyed. The new one
  // takes over its ID, so GetDlgItem finds it, but has no size until the caller moves it.
  const HWND before = old != nullptr ? ::GetWindow(old, GW_HWNDPREV) : nullptr;
  const DWORD style = static_cast<DWORD>(::GetWindowLongW(old, GWL_STYLE)) & WS_TABSTOP;
  ::DestroyWindow(old);
  const HWND edit = ::CreateWindowExW(
      ex_style, L"EDIT", Wide(text),
      WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | style | (scrolls ? WS_VSCROLL : 0), 0, 0, 0, 0, dialog,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
  ::SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // Where the old control was in the dialog's order: a screen reader names a
  // field by the text before it, and Tab follows the order.
  ::SetWindowPos(edit, before != nullptr ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return edit;
}

}  // namespace pelmora
