// Runs a program with a console of the driver's own as its standard output,
// as a command prompt whose output is a console handle would, and reads back
// what the console shows.
#pragma once

#include <string>

namespace driver {

// Runs the command line to its end with a new console as standard output and
// standard error; returns the console's lines, trailing blanks cut, each
// ending in "\n". Throws Failure when the console or the program cannot be
// had, or the program runs over the time.
std::wstring RunInConsole(const std::wstring& command_line, unsigned long timeout_ms);

}  // namespace driver
