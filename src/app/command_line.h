// The command line: --help and --version answer with a text and end the
// program; every other argument is ignored, so a start from a desktop entry
// or a file manager, which may pass a file, plays the quiz as usual.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

// The text (UTF-8, lines ending in "\n") that answers the arguments, or none
// when the quiz is to be played. The first --help or --version counts; after
// "--" no argument is an option. argv[0] is the program's name and is skipped.
// Takes the arguments as bytes (POSIX) or as wide characters (Windows).
std::optional<std::string> CommandLineAnswer(int argc, const char* const* argv);
std::optional<std::string> CommandLineAnswer(int argc, const wchar_t* const* argv);

// What --help answers, worded for the system (help_posix.cpp, help_windows.cpp).
std::string_view HelpText();

}  // namespace pelmora
