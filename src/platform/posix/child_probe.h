// Tries something that may crash, abort or never return (a display that
// does not answer, a Qt plugin that ends the process when it finds no
// screen) in a child process, so that the program itself survives it.
#pragma once

#include <chrono>
#include <functional>

namespace pelmora {

enum class ProbeResult { kYes, kNo, kNoAnswer };

// Runs the check in a forked child, its standard error on /dev/null (the
// libraries it calls write there what the caller says in its own words).
// kYes when the check returns true; kNoAnswer when it has not ended by the
// time limit (the child is then killed); kNo in every other case: false,
// a crash, or no child to run it in. Call before any thread is started.
ProbeResult ProbeInChild(const std::function<bool()>& check, std::chrono::milliseconds limit);

}  // namespace pelmora
