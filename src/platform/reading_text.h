// How the dialogs that the program lays out itself (Qt's, Win32's) show the
// text the player reads: the question's sentence and the answer. The web
// page's style sheet (web/pelmora.css) follows the font's size by hand.
#pragma once

namespace pelmora {

// The reading font's size, as a multiple of the size of the dialogs' other text.
inline constexpr double kReadingFontScale = 1.5;

// The most characters on a line of the question, for easy reading.
inline constexpr int kReadingLineCharacters = 36;

}  // namespace pelmora
