// What the Qt dialogs share in how they show the quiz's text: the font the
// player reads Japanese in, and the width a window's title needs.
#pragma once

#include <QFont>
#include <QString>

class QScreen;

namespace pelmora {

// The font for the sentence and the answer: a Japanese family whatever the
// locale (so that "○" fills a character cell and kanji take Japanese forms),
// kReadingFontScale times as large as the desktop's font for other text
// (reading_text.h).
QFont ReadingFont();

// The width a window needs for the window manager to show this title whole.
int TitleBarWidth(const QString& title, const QFont& reading_font);

// Of the screen, the share a dialog may take; the rest is for the frame that
// the window manager adds and for a little air around it.
inline constexpr double kScreenShare = 0.9;

// The screen a dialog without a parent opens on: the one under the mouse.
// Null when Qt has none.
QScreen* DialogScreen();

}  // namespace pelmora
