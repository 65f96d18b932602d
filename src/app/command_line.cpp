#include "app/command_line.h"

#include <algorithm>
#include <string_view>

namespace pelmora {
namespace {

// Whether the argument is exactly the ASCII option, whatever its character type.
template <typename Char>
bool Is(std::basic_string_view<Char> argument, std::string_view option) {
  return std::equal(argument.begin(), argument.end(), option.begin(), option.end(),
                    [](Char a, char b) { return a == static_cast<Char>(b); });
}

// On Windows, the help is also where Windows' own tools give it: /? and -h.
template <typename Char>
Command Parse(int argc, const Char* const* argv, bool windows) {
  for (int i = 1; i < argc; ++i) {
    const std::basic_string_view<Char> argument = argv[i];
    if (Is(argument, "--")) break;
    if (Is(argument, "--help") || (windows && (Is(argument, "/?") || Is(argument, "-h")))) return Command::kHelp;
    if (Is(argument, "--version")) return Command::kVersion;
    if (Is(argument, "--check")) return Command::kCheck;
  }
  return Command::kPlay;
}

}  // namespace

Command ParseCommandLine(int argc, const char* const* argv) { return Parse(argc, argv, false); }

Command ParseCommandLine(int argc, const wchar_t* const* argv) { return Parse(argc, argv, true); }

std::string_view VersionText() {
  return "pelmora (ペルモラ) " PELMORA_VERSION "\n"
         "Copyright (c) 2026 ペルモラ developers\n"
         "MIT License: free to use, copy, change and pass on, with no warranty.\n";
}

}  // namespace pelmora
