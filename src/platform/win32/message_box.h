// The program's own message box on Windows, in the manner of the system's:
//
//   +- title -------------------------------+
//   | (i)  message, wrapped to fit          |   icon, ID 102; message, ID 0xFFFF
//   |                                [ OK ] |   IDOK (default)
//   +---------------------------------------+
//
// Unlike the system's, it never grows past the work area of its monitor: a
// message too tall for it scrolls. The message is read-only text that can be
// selected and copied (Tab to it selects it all; Ctrl+C copies). Short
// messages make a small box, centred in the work area; Esc, Enter and the
// close box all dismiss it. It sounds the system's sound for its icon, as
// the system's message box does.
#pragma once

#include <string>

#include "platform/platform.h"

namespace pelmora {

inline constexpr int kMessageId = 0xFFFF;
inline constexpr int kMessageIconId = 102;

// The font of the message: the system message boxes' own, or the reading
// font of the question (reading_font.h) for a sentence the player reads.
enum class BoxFont { kMessage, kReading };

// Shows the box modally and returns when it is dismissed; false when it
// could not be shown.
bool ShowMessageBox(const std::u16string& message, const std::u16string& title, Notice icon, BoxFont font);

}  // namespace pelmora
