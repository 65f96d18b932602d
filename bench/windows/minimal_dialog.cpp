// The least a Win32 program does to ask what pelmora.exe asks: one modal
// dialog built from an in-memory template (a static prompt, an edit, OK and
// Cancel), under the question's title, so that startup.sh can time both
// programs to the same window. It reads no file; its one resource is
// pelmora.exe's manifest (tests/windows/e2e.cmake), so that its controls are
// the same themed ones and it is as aware of the display's scale.
#include <windows.h>

#include <string_view>
#include <vector>

namespace {

// A dialog template in memory: WORDs, each item aligned to a DWORD.
class DialogTemplate {
 public:
  DialogTemplate(DWORD style, short cx, short cy, std::wstring_view title) {
    PutDword(style);
    PutDword(0);  // extended style
    count_ = words_.size();
    words_.push_back(0);  // number of items, counted as they are added
    PutRect(0, 0, cx, cy);
    words_.push_back(0);  // no menu
    words_.push_back(0);  // the standard dialog class
    PutString(title);
    words_.push_back(9);  // font size, since the style has DS_SETFONT
    PutString(L"MS Shell Dlg");
  }

  void Add(WORD atom, WORD id, DWORD style, short x, short y, short cx, short cy, std::wstring_view text) {
    if (words_.size() % 2) words_.push_back(0);
    PutDword(style | WS_CHILD | WS_VISIBLE);
    PutDword(0);
    PutRect(x, y, cx, cy);
    words_.push_back(id);
    words_.push_back(0xFFFF);  // a predefined class, by atom
    words_.push_back(atom);
    PutString(text);
    words_.push_back(0);  // no creation data
    ++words_[count_];
  }

  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void PutDword(DWORD value) {
    words_.push_back(LOWORD(value));
    words_.push_back(HIWORD(value));
  }
  void PutRect(short x, short y, short cx, short cy) {
    for (short value : {x, y, cx, cy}) words_.push_back(static_cast<WORD>(value));
  }
  void PutString(std::wstring_view text) {
    words_.insert(words_.end(), text.begin(), text.end());
    words_.push_back(0);
  }

  std::vector<WORD> words_;
  std::size_t count_ = 0;
};

constexpr WORD kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082;

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;  // the focus goes to the edit, the first tab stop
  if (message == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wparam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  DialogTemplate dialog(DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 200, 80,
                        L"問題だよん - ペルモラ");
  dialog.Add(kEdit, 101, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 40, 186, 14, L"");
  dialog.Add(kStatic, 100, SS_LEFT | SS_NOPREFIX, 7, 7, 186, 30, L"抜けた一文字は何でしょう?\r\n\r\n○い");
  dialog.Add(kButton, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 89, 59, 50, 14, L"OK");
  dialog.Add(kButton, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 143, 59, 50, 14, L"キャンセル");
  DialogBoxIndirectParamW(instance, dialog.get(), nullptr, DialogProc, 0);
  return 0;
}
