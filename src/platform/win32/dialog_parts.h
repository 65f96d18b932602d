// What the program's own dialogs (the question, the message box) share: an
// in-memory dialog template, the measures of text and of the screen, and the
// fonts they draw with.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelmora {

inline constexpr WORD kButtonClass = 0x0080;
inline constexpr WORD kEditClass = 0x0081;
inline constexpr WORD kStaticClass = 0x0082;
inline constexpr DWORD kDialogStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_SETFOREGROUND;
inline constexpr DWORD kDialogExStyle = WS_EX_APPWINDOW;

// An in-memory dialog template: a header, then one record per control, each
// starting on a four-byte boundary. The dialog and its controls start with no
// size; the dialog lays them out for its text when it opens.
class DialogTemplate {
 public:
  DialogTemplate(std::u16string_view title, WORD points, std::wstring_view face, WORD controls);
  void Add(WORD id, WORD control_class, DWORD style, DWORD ex_style, std::wstring_view text);
  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Word(WORD w) { words_.push_back(w); }
  void DWord(DWORD d);
  void String(std::wstring_view s);

  std::vector<WORD> words_;  // the heap keeps it four-byte aligned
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

// The face and size of the font the system's message boxes use.
std::pair<std::wstring, WORD> MessageFont();

// Dialog units in pixels, across and down.
int DluX(HWND dialog, int n);
int DluY(HWND dialog, int n);

// The size of the text in the font, wrapped at `max_width` pixels the way a
// static control with SS_EDITCONTROL wraps it (Japanese has no blanks).
SIZE MeasureText(HWND window, HFONT font, const std::u16string& text, int max_width);

// The width of the text's widest line in the font, unwrapped: unlike
// MeasureText, in time linear in the text's length however long its words.
int WidestLine(HWND window, HFONT font, std::u16string_view text);

// The height of a line of the font.
int LineHeight(HWND window, HFONT font);

// The width the title bar needs for the title, its icon and its close box.
int TitleBarWidth(HWND dialog, const std::u16string& title);

// The work area of the monitor the window is on.
RECT WorkArea(HWND window);

// The width and height the dialog's frame and title bar add to its client area.
SIZE FrameSize();

// The widest a line of the reading font runs for easy reading, within
// `max_width` pixels.
int ReadingLineWidth(HWND dialog, HFONT reading_font, int max_width);

// Moves the dialog, of the outer size, to the centre of its work area.
void CentreInWorkArea(HWND dialog, const RECT& work, int outer_width, int outer_height);

// A read-only edit control with the text and the font in place of the
// control `id`, which scrolls down when `scrolls`: the text can be selected
// and copied. Kept at the same place in the tab order.
HWND ReplaceWithReadOnlyEdit(HWND dialog, int id, const std::u16string& text, HFONT font, bool scrolls, DWORD ex_style);

}  // namespace pelmora
