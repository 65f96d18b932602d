/*
 * Checks how an argument list becomes one command, and what the help and version answers must look
 * like. A table of narrow argument lists drives one parameterised test; the plain tests cover the
 * program's own name, wide arguments and the answers' text. The narrow and wide expectations
 * differ for "-h", so a change to the option rules has to be checked against both.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <regex>
#include <vector>

#include "text/utf.h"

namespace pelmora {
namespace {

// The name becomes the last part of the test's name, so googletest needs it to be unique and made
// of letters, digits or underscores.
struct ArgumentsCase {
  const char* name;
  std::vector<const char*> arguments;  // after the program's name
  Command expected;
};

class CommandLineTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLineTest, AnswersOnlyTheExactLongOptions) {
  // The first entry stands for the program, which the parser skips. No null pointer ends the
  // array, so the count alone bounds what may be read.
  std::vector<const char*> argv = {"/usr/bin/pelmora"};
  argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  EXPECT_EQ(ParseCommandLine(static_cast<int>(argv.size()), argv.data()), GetParam().expected);
}

// The first recognised option decides, arguments that are not options are passed over, and "--"
// ends the search. Near misses expect kPlay rather than an error.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(ArgumentsCase{"None", {}, Command::kPlay},
                      ArgumentsCase{"Help", {"--help"}, Command::kHelp},
                      ArgumentsCase{"Version", {"--version"}, Command::kVersion},
                      ArgumentsCase{"Check", {"--check"}, Command::kCheck},
                      ArgumentsCase{"CheckBeforeHelp", {"--check", "--help"}, Command::kCheck},
                      ArgumentsCase{"FileFromAFileManager", {"/home/a/default.dat"}, Command::kPlay},
                      ArgumentsCase{"OptionAfterOtherArguments", {"x", "--fullscreen", "--version"}, Command::kVersion},
                      ArgumentsCase{"FirstOptionWins", {"--version", "--help"}, Command::kVersion},
                      ArgumentsCase{"FirstOptionWinsEitherWay", {"--help", "--version"}, Command::kHelp},
                      ArgumentsCase{"NoOptionsAfterDoubleDash", {"--", "--help"}, Command::kPlay},
                      ArgumentsCase{"OptionBeforeDoubleDash", {"--version", "--"}, Command::kVersion},
                      ArgumentsCase{"ShortForm", {"-h"}, Command::kPlay},
                      ArgumentsCase{"SingleDash", {"-help"}, Command::kPlay},
                      ArgumentsCase{"Abbreviated", {"--vers"}, Command::kPlay},
                      ArgumentsCase{"Longer", {"--helpme"}, Command::kPlay},
                      ArgumentsCase{"WithValue", {"--help=all"}, Command::kPlay},
                      ArgumentsCase{"OtherCase", {"--HELP"}, Command::kPlay},
                      ArgumentsCase{"Empty", {""}, Command::kPlay}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineTest, SkipsTheProgramsName) {
  // The program's name is itself an option here, so a parser that began at index 0 would answer
  // kHelp. With a count of 0 the entry is still there, but must not be read as an argument.
  const char* argv[] = {"--help", nullptr};
  EXPECT_EQ(ParseCommandLine(1, argv), Command::kPlay);
  EXPECT_EQ(ParseCommandLine(0, argv), Command::kPlay);  // a start with no arguments at all
}

// Windows passes the arguments as UTF-16: the same rules hold, and a character
// that would narrow to an ASCII one (U+012D to "-", U+0168 to "h") is no part
// of an option.
TEST(CommandLineTest, ReadsWideArguments) {
  // The list is taken by value so that the program's path can go in front; an empty list thus
  // gives a count of 1.
  const auto wide = [](std::vector<const wchar_t*> arguments) {
    arguments.insert(arguments.begin(), L"C:\\Games\\pelmora.exe");
    return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
  };
  EXPECT_EQ(wide({}), Command::kPlay);
  EXPECT_EQ(wide({L"--help"}), Command::kHelp);
  EXPECT_EQ(wide({L"ペルモラ", L"--version"}), Command::kVersion);
  EXPECT_EQ(wide({L"--", L"--version"}), Command::kPlay);
  EXPECT_EQ(wide({L"--check"}), Command::kCheck);
  EXPECT_EQ(wide({L"\u012D\u012Dhelp"}), Command::kPlay);
  EXPECT_EQ(wide({L"--\u0168elp"}), Command::kPlay);
  // Windows' own ways to ask for help.
  EXPECT_EQ(wide({L"/?"}), Command::kHelp);
  // The narrow table expects kPlay for this same argument.
  EXPECT_EQ(wide({L"-h"}), Command::kHelp);
  EXPECT_EQ(wide({L"--", L"/?"}), Command::kPlay);
  EXPECT_EQ(wide({L"/h"}), Command::kPlay);
}

TEST(CommandLineTest, AnswersInUtf8Lines) {
  for (const std::string_view answer : {HelpText(), VersionText()}) {
    EXPECT_EQ(CountUtf8(answer).invalid_bytes, 0u) << answer;
    EXPECT_TRUE(answer.ends_with("\n")) << answer;
    EXPECT_EQ(answer.find('\r'), std::string::npos) << answer;
  }
  // std::regex_search has no overload for a string_view, hence the copy.
  const std::string help(HelpText());
  EXPECT_TRUE(std::regex_search(help, std::regex(R"(^(Usage|使い方): pelmora )"))) << help;
  // The three options must come in this order. Since "." does not cross a line end, another
  // option's line between --help and --version would make the match fail.
  EXPECT_TRUE(std::regex_search(help, std::regex(R"(\n\s*--help\b.*\n\s*--version\s+\S.*\n\s*--check\s+\S)")))
      << "the help lists not every option";
  EXPECT_NE(help.find("pelmora --check > report.txt"), std::string::npos) << "the help does not tell how to keep the report";
  EXPECT_TRUE(std::regex_search(std::string(VersionText()), std::regex(R"(^pelmora \(ペルモラ\) \d+\.\d+\.\d+\n)")))
      << "no version number on the first line";
}

}  // namespace
}  // namespace pelmora
