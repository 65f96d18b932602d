#include "app/command_line.h"

#include <algorithm>
#include <string_view>

namespace pelmora {
namespace {


constexpr std::string_view kVersion =
    "pelmora (ペルモラ) " PELMORA_VERSION "\n"
    "Copyright (c) 2026 ペルモラ developers\n"
    "MIT License: free to use, copy, change and pass on, with no warranty.\n";

// Whether the argument is exactly the ASCII option, whatever its character type.
template <typename Char>
bool Is(std::basic_string_view<Char> argument, std::string_view option) {
  return std::ranges::equal(argument, option, [](Char a, char b) { return a == static_cast<Char>(b); });
}

template <typename Char>
std::optional<std::string> Answer(int argc, const Char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::basic_string_view<Char> argument = argv[i];
    if (Is(argument, "--")) break;
    if (Is(argument, "--help")) return std::string(HelpText());
    if (Is(argument, "--version")) return std::string(kVersion);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CommandLineAnswer(int argc, const char* const* argv) { return Answer(argc, argv); }

std::optional<std::string> CommandLineAnswer(int argc, const wchar_t* const* argv) { return Answer(argc, argv); }

}  // namespace pelmora
