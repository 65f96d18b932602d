// The font the player reads the sentence and types the answer in.
#pragma once

#include <windows.h>

#include <string>

namespace pelmora {

// A Japanese face: Yu Gothic UI, else Meiryo UI, else MS UI Gothic, else
// Noto Sans CJK JP, else Source Han Sans JP, else the Japanese cut of another
// pan-CJK family; empty when the system has none of them, and the font mapper
// is left to choose for the Japanese character set.
std::wstring JapaneseFace();

// The font of the system's message boxes, kReadingFontScale times as large
// (reading_text.h), in the Japanese face, for the Japanese character set.
// The caller deletes it.
HFONT CreateReadingFont();

}  // namespace pelmora
