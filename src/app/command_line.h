// The command line: --help and --version answer with a text and end the
// program, --check looks over the sentence file; every other argument is
// ignored, so a start from a desktop entry or a file manager, which may pass
// a file, plays the quiz as usual.
#pragma once

#include <string_view>

#include "platform/seams.h"

namespace pelmora {

enum class Command { kPlay, kHelp, kVersion, kCheck };

// What the arguments ask for. The first --help, --version or --check counts;
// after "--" no argument is an option. argv[0] is the program's name and is
// skipped. Takes the arguments as bytes (POSIX) or as wide characters
// (Windows, where /? and -h also ask for the help).
Command ParseCommandLine(int argc, const char* const* argv);
Command ParseCommandLine(int argc, const wchar_t* const* argv);

// What --version answers: UTF-8, lines ending in "\n". What --help answers
// is worded for each system and the user's language: HelpText
// (platform/seams.h).
std::string_view VersionText();

}  // namespace pelmora
