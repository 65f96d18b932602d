// A failure the program does not foresee (no memory, say): the expected ones
// travel as values (platform/result.h), and this is what becomes of the rest.
#pragma once

#include <functional>
#include <string>

namespace pelmora {

// Runs `run` and returns its status. Where the build catches exceptions
// (Linux, Windows), a failure that escapes `run` is worded for the player
// ("思いがけないエラーで終了します（…）。", in the program's own words of a
// TextError, else in the system's of what()), handed to `tell`, and the
// status is 1; a failing dialog's DialogError is handed over as it says.
// The browser's build has no exceptions: there the program stops, and the
// page tells the player so.
int RunCatchingTheUnforeseen(const std::function<int()>& run, const std::function<void(const std::u16string&)>& tell);

}  // namespace pelmora
