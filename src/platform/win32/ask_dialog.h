// The question dialog on Windows, in the manner of an input box:
//
//   +- title -------------------------------+
//   | prompt, as written, wrapped to fit    |   static text, ID 100
//   | [answer                             ] |   edit control, ID 101
//   |                     [ OK ] [キャンセル] |   IDOK (default), IDCANCEL
//   +---------------------------------------+
//
// The prompt and the answer are in a Japanese face, half as large again as
// the font of the system's message boxes, which the buttons use. Sized for
// its prompt and its title within the work area, centred in it and brought to
// the foreground (the program has no other window); a prompt too tall for the
// work area scrolls.
#pragma once

#include <string>

namespace pelmora {

inline constexpr int kPromptId = 100;
inline constexpr int kAnswerId = 101;

// Shows the dialog modally. Returns the text typed when OK is chosen (or
// Enter pressed), empty text after Cancel, Esc or the close box. Throws
// DialogError when the dialog cannot be shown.
std::u16string ShowAskDialog(const std::u16string& prompt, const std::u16string& title);

}  // namespace pelmora
