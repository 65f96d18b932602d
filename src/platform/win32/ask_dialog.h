// The question dialog on Windows, in the manner of an input box:
//
//   +- title -------------------------------+
//   | prompt, as written, wrapped to fit    |   static text, ID 100
//   | [answer                             ] |   edit control, ID 101
//   |                     [ OK ] [キャンセル] |   IDOK (default), IDCANCEL
//   +---------------------------------------+
//
// Sized for its prompt in the font of the system's message boxes, centred on
// the screen and brought to the foreground: the program has no other window.
#pragma once

#include <string>

namespace pelmora {

inline constexpr int kPromptId = 100;
inline constexpr int kAnswerId = 101;

// Shows the dialog modally. Returns the text typed when OK is chosen (or
// Enter pressed), empty text after Cancel, Esc or the close box. Throws
// std::runtime_error when the dialog cannot be shown.
std::u16string ShowAskDialog(const std::u16string& prompt, const std::u16string& title);

}  // namespace pelmora
