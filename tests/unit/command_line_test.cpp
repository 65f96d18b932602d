#include "app/command_line.h"

#include <gtest/gtest.h>

#include <regex>
#include <vector>

#include "text/utf.h"

namespace pelmora {
namespace {

enum class Answer { kPlay, kHelp, kVersion };

// Tells the two answers apart by their first lines.
Answer Kind(const std::optional<std::string>& answer) {
  if (!answer) return Answer::kPlay;
  if (answer->starts_with("Usage: pelmora ")) return Answer::kHelp;
  if (answer->starts_with("pelmora (ペルモラ) ")) return Answer::kVersion;
  ADD_FAILURE() << "neither help nor version: " << *answer;
  return Answer::kPlay;
}

struct ArgumentsCase {
  const char* name;
  std::vector<const char*> arguments;  // after the program's name
  Answer expected;
};

class CommandLineTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLineTest, AnswersOnlyTheExactLongOptions) {
  std::vector<const char*> argv = {"/usr/bin/pelmora"};
  argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  EXPECT_EQ(Kind(CommandLineAnswer(static_cast<int>(argv.size()), argv.data())), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(ArgumentsCase{"None", {}, Answer::kPlay},
                      ArgumentsCase{"Help", {"--help"}, Answer::kHelp},
                      ArgumentsCase{"Version", {"--version"}, Answer::kVersion},
                      ArgumentsCase{"FileFromAFileManager", {"/home/a/default.dat"}, Answer::kPlay},
                      ArgumentsCase{"OptionAfterOtherArguments", {"x", "--fullscreen", "--version"}, Answer::kVersion},
                      ArgumentsCase{"FirstOptionWins", {"--version", "--help"}, Answer::kVersion},
                      ArgumentsCase{"FirstOptionWinsEitherWay", {"--help", "--version"}, Answer::kHelp},
                      ArgumentsCase{"NoOptionsAfterDoubleDash", {"--", "--help"}, Answer::kPlay},
                      ArgumentsCase{"OptionBeforeDoubleDash", {"--version", "--"}, Answer::kVersion},
                      ArgumentsCase{"ShortForm", {"-h"}, Answer::kPlay},
                      ArgumentsCase{"SingleDash", {"-help"}, Answer::kPlay},
                      ArgumentsCase{"Abbreviated", {"--vers"}, Answer::kPlay},
                      ArgumentsCase{"Longer", {"--helpme"}, Answer::kPlay},
                      ArgumentsCase{"WithValue", {"--help=all"}, Answer::kPlay},
                      ArgumentsCase{"OtherCase", {"--HELP"}, Answer::kPlay},
                      ArgumentsCase{"Empty", {""}, Answer::kPlay}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineTest, SkipsTheProgramsName) {
  const char* argv[] = {"--help", nullptr};
  EXPECT_EQ(CommandLineAnswer(1, argv), std::nullopt);
  EXPECT_EQ(CommandLineAnswer(0, argv), std::nullopt);  // a start with no arguments at all
}

// Windows passes the arguments as UTF-16: the same rules hold, and a character
// that would narrow to an ASCII one (U+012D to "-", U+0168 to "h") is no part
// of an option.
TEST(CommandLineTest, ReadsWideArguments) {
  const auto wide = [](std::vector<const wchar_t*> arguments) {
    arguments.insert(arguments.begin(), L"C:\\Games\\pelmora.exe");
    return Kind(CommandLineAnswer(static_cast<int>(arguments.size()), arguments.data()));
  };
  EXPECT_EQ(wide({}), Answer::kPlay);
  EXPECT_EQ(wide({L"--help"}), Answer::kHelp);
  EXPECT_EQ(wide({L"ペルモラ", L"--version"}), Answer::kVersion);
  EXPECT_EQ(wide({L"--", L"--version"}), Answer::kPlay);
  EXPECT_EQ(wide({L"\u012D\u012Dhelp"}), Answer::kPlay);
  EXPECT_EQ(wide({L"--\u0168elp"}), Answer::kPlay);
}

TEST(CommandLineTest, AnswersInUtf8Lines) {
  const char* help[] = {"pelmora", "--help"};
  const char* version[] = {"pelmora", "--version"};
  for (const std::optional<std::string>& answer : {CommandLineAnswer(2, help), CommandLineAnswer(2, version)}) {
    ASSERT_TRUE(answer);
    EXPECT_TRUE(IsValidUtf8(*answer)) << *answer;
    EXPECT_TRUE(answer->ends_with("\n")) << *answer;
    EXPECT_EQ(answer->find('\r'), std::string::npos) << *answer;
  }
  EXPECT_TRUE(std::regex_search(*CommandLineAnswer(2, help), std::regex(R"(\n\s*--help\s+\S.*\n\s*--version\s+\S)")))
      << "the help lists no options";
  EXPECT_TRUE(std::regex_search(*CommandLineAnswer(2, version), std::regex(R"(^pelmora \(ペルモラ\) \d+\.\d+\.\d+\n)")))
      << "no version number on the first line";
}

}  // namespace
}  // namespace pelmora
