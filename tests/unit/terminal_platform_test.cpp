#include "platform/terminal/terminal_platform.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "fake_platform.h"
#include "app/quiz.h"
#include "text/utf.h"

namespace pelmora {
namespace {

// A terminal platform reading `input` from a file, its output kept for reading back.
class TerminalPlatformTest : public ::testing::Test {
 protected:
  TerminalPlatformTest() { std::setlocale(LC_ALL, "C.UTF-8"); }
  ~TerminalPlatformTest() override {
    for (std::FILE* f : {in_, out_, err_}) {
      if (f) std::fclose(f);
    }
  }

  // `out` and `err` replace the kept output where a test needs a sink of its own.
  TerminalPlatform& Start(const std::string& input, std::FILE* out = nullptr, std::FILE* err = nullptr) {
    std::fwrite(input.data(), 1, input.size(), in_);
    std::rewind(in_);
    platform_.emplace(in_, out ? out : out_, err ? err : err_);
    return *platform_;
  }

  static std::string Contents(std::FILE* f) {
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
    return text;
  }
  std::string Out() const { return Contents(out_); }
  std::string Err() const { return Contents(err_); }

 private:
  std::FILE* in_ = std::tmpfile();
  std::FILE* out_ = std::tmpfile();
  std::FILE* err_ = std::tmpfile();
  std::optional<TerminalPlatform> platform_;
};

TEST_F(TerminalPlatformTest, AskShowsTitleThenPromptAndReadsOneWholeLine) {
  TerminalPlatform& platform = Start(" さ \r\nnext\n");
  EXPECT_EQ(platform.Ask(u"抜けた一文字は何でしょう?\r\n\r\n○くら", u"問題だよん - ペルモラ"), u" さ ");
  EXPECT_EQ(Out(), "\n問題だよん - ペルモラ\n抜けた一文字は何でしょう?\n\n○くら\n> ");
  EXPECT_EQ(platform.Ask(u"?", u"t"), u"next");
}

TEST_F(TerminalPlatformTest, EndOfInputIsACancel) {
  TerminalPlatform& platform = Start("");
  EXPECT_EQ(platform.Ask(u"?", u"t"), u"");
}

TEST_F(TerminalPlatformTest, InvalidBytesNeverMatchACharacter) {
  TerminalPlatform& platform = Start("\xFF\n\xE3\x81\n");
  EXPECT_EQ(platform.Ask(u"?", u"t"), u"\xDCFF");
  EXPECT_EQ(platform.Ask(u"?", u"t"), u"\xDCE3\xDC81");
}

TEST_F(TerminalPlatformTest, BoxesAreMarkedByStyleAndDoNotWaitOnAPipe) {
  TerminalPlatform& platform = Start("");
  platform.Tell(u"ぶーっ", Notice::kWarning, u"不正解");
  platform.Tell(u"さくら", Notice::kInformation, u"正解はこれっ");
  EXPECT_EQ(Out(), "\n[!] 不正解\nぶーっ\n\n[i] 正解はこれっ\nさくら\n");
}

TEST_F(TerminalPlatformTest, ErrorsGoToStandardErrorOnly) {
  TerminalPlatform& platform = Start("");
  platform.ReportError(u"文のファイルがありません。", u"ペルモラ");
  EXPECT_EQ(Err(), "文のファイルがありません。\n");
  EXPECT_EQ(Out(), "");
}

// A sentence file may hold what a terminal takes as commands: a new window
// title (ESC ] 0 ; ... BEL), a colour (ESC [ 31 m), and the same through the
// C1 control CSI (U+009B). They all reach the terminal as plain characters.
TEST_F(TerminalPlatformTest, ControlCharactersAreShownNotSent) {
  TerminalPlatform& platform = Start("");
  const std::u16string sentence = std::u16string(u"a\x1B]0;t\x07" u"b\x1B[31m\x9B" u"1m\x85\x7F\t") + u'\0' +
                                  u"\x1F \x80\x9F\xA0~ん";
  platform.Tell(sentence, Notice::kInformation, u"正解は\x1B[2Jこれっ");
  EXPECT_EQ(Out(), "\n[i] 正解は^[[2Jこれっ\na^[]0;t^Gb^[[31mM-^[1mM-^E^?^I^@^_ M-^@M-^_\u00A0~ん\n");
}

// Only the CR LF the quiz puts between the question and the puzzle breaks a
// line; a lone CR or LF would let a file's text overwrite or fake a line.
TEST_F(TerminalPlatformTest, OnlyTheDialogsOwnLineBreaksBreakLines) {
  TerminalPlatform& platform = Start("\n");
  platform.Ask(u"抜けた一文字は何でしょう?\r\n\r\nさ\r○\nら", u"t");
  EXPECT_EQ(Out(), "\nt\n抜けた一文字は何でしょう?\n\nさ^M○^Jら\n> ");
}

TEST_F(TerminalPlatformTest, AnErrorNoticeIsOneLineWhateverThePathHolds) {
  TerminalPlatform& platform = Start("");
  platform.ReportError(u"文のファイル /tmp/a\r\n\x1B[8m/default.dat が見つかりません。", u"ペルモラ");
  EXPECT_EQ(Err(), "文のファイル /tmp/a^M^J^[[8m/default.dat が見つかりません。\n");
}

// An answer is kept up to 4096 bytes; the rest of its line is read and let
// go, so a long line is a long wrong answer and never the next one. A line
// that goes on for a MiB without end ends the input there.
TEST(TerminalLongLines, AreCutAndJudgedAsTyped) {
  std::setlocale(LC_ALL, "C.UTF-8");
  struct Case {
    const char* name;
    std::string line;       // the first line, without its line end
    std::u16string answer;  // what Ask returns for it
    std::u16string next;    // what the next Ask returns
  };
  const std::string x(100000, 'x');
  const std::u16string kept(4096, u'x');
  const Case cases[] = {
      {"just kept", x.substr(0, 4096), kept, u"い"},
      {"over the bound", "あ" + x, u"あ" + kept.substr(3), u"い"},
      {"CR within the bound, no line end", x.substr(0, 4095) + "\r" + x, kept.substr(1) + u"\r", u"い"},
      {"without end", "あ" + std::string(std::size_t{1} << 21, '\0'), u"あ" + std::u16string(4093, u'\0'), u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    ASSERT_TRUE(in && out);
    const std::string input = c.line + "\nい\n";
    std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    {
      TerminalPlatform platform(in, out, out);
      EXPECT_EQ(platform.Ask(u"?", u"t"), c.answer);
      EXPECT_EQ(platform.Ask(u"?", u"t"), c.next);
    }
    std::fclose(in);
    std::fclose(out);
  }
}

// What the player types is judged as typed, controls included.
TEST_F(TerminalPlatformTest, RepliesKeepTheirControlCharacters) {
  TerminalPlatform& platform = Start("\x1B\x7F\n");
  EXPECT_EQ(platform.Ask(u"?", u"t"), u"\x1B\x7F");
}

// A player at a terminal: the program reads from and writes to the terminal
// side of a pseudo-terminal, and the test types and reads the screen on the
// other side. The terminal does not echo, so the screen holds only what the
// program writes, and turns no line feed into CR LF.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    terminal_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    termios settings{};
    if (terminal_ < 0 || ::tcgetattr(terminal_, &settings) != 0) return;
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    settings.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    ok_ = ::tcsetattr(terminal_, TCSANOW, &settings) == 0;
  }
  ~PseudoTerminal() {
    for (int fd : {terminal_, master_}) {
      if (fd >= 0) ::close(fd);
    }
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool ok() const { return ok_; }
  // A stream on the terminal side, for the program's input or output.
  std::FILE* Open(const char* mode) const { return ::fdopen(::dup(terminal_), mode); }
  // Closes the player's side: the terminal is gone, and writes to it fail.
  void HangUp() {
    ::close(master_);
    master_ = -1;
  }
  void Type(std::string_view keys) const {
    ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  // What the program wrote. The terminal passes it on a moment later: waits
  // for `expected` bytes (or ten seconds), then for anything more.
  std::string Screen(std::size_t expected) const {
    std::string text;
    char buffer[4096];
    for (int wait_ms = 10000;;) {
      pollfd ready{master_, POLLIN, 0};
      if (::poll(&ready, 1, wait_ms) <= 0) return text;
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) return text;
      text.append(buffer, static_cast<std::size_t>(n));
      if (text.size() >= expected) wait_ms = 100;
    }
  }

 private:
  int master_ = -1;
  int terminal_ = -1;
  bool ok_ = false;
};

constexpr std::string_view kOk = "[ OK ] Enter キーで進みます ";

// Ctrl-D at the question or at a box ends the input: the line it was typed on
// is ended, as Enter would end it, and no box waits any more.
TEST(TerminalAtAPseudoTerminal, EndOfInputEndsTheLineAndTheWaiting) {
  std::setlocale(LC_ALL, "C.UTF-8");
  struct Case {
    const char* name;
    std::string keys;
    bool at_question;  // typed at the question, else at the first box
    std::u16string answer;
    std::string screen;
  };
  const std::string box = "\n[!] t\nm\n";
  const Case cases[] = {
      {"at the question", "\x04", true, u"", "\nq\n?\n> \n" + box + box},
      {"after an answer", "あ\x04\x04", true, u"あ", "\nq\n?\n> \n" + box + box},
      {"at a box", "\x04", false, u"", box + std::string(kOk) + "\n" + box},
      {"Enter at a box", "\n\x04", false, u"", box + std::string(kOk) + box + std::string(kOk) + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ok());
    std::FILE* in = terminal.Open("r");
    std::FILE* out = terminal.Open("w");
    {
      TerminalPlatform platform(in, out, stderr);
      terminal.Type(c.keys);
      if (c.at_question) {
        EXPECT_EQ(platform.Ask(u"?", u"q"), c.answer);
      }
      platform.Tell(u"m", Notice::kWarning, u"t");
      platform.Tell(u"m", Notice::kWarning, u"t");
    }
    EXPECT_EQ(terminal.Screen(c.screen.size()), c.screen);
    std::fclose(in);
    std::fclose(out);
  }
}

// Output to a pipe or file gets no line for the Ctrl-D typed at the terminal.
TEST_F(TerminalPlatformTest, EndOfInputAtATerminalAddsNothingToAFile) {
  PseudoTerminal terminal;
  ASSERT_TRUE(terminal.ok());
  std::FILE* in = terminal.Open("r");
  std::FILE* out = std::tmpfile();
  {
    TerminalPlatform platform(in, out, stderr);
    terminal.Type("\x04");
    EXPECT_EQ(platform.Ask(u"?", u"q"), u"");
    platform.Tell(u"m", Notice::kInformation, u"t");
  }
  EXPECT_EQ(Contents(out), "\nq\n?\n> \n[i] t\nm\n");
  std::fclose(in);
  std::fclose(out);
}

// Standard output that takes nothing: the program must end with a failure
// and say why on standard error, not play on blind and report success.
struct BrokenOutput {
  const char* name;
  std::function<std::FILE*()> open;  // a stream for writing that fails
};

class TerminalWriteFailureTest : public TerminalPlatformTest, public ::testing::WithParamInterface<BrokenOutput> {};

std::FILE* PipeWithoutReader() {
  int ends[2];
  if (::pipe(ends) != 0) return nullptr;
  ::close(ends[0]);
  return ::fdopen(ends[1], "w");
}

// Why the dialog failed, or nothing when it did not: a failing dialog ends
// nothing itself, and says why for the quiz's error notice.
template <typename Dialog>
std::string FailureOf(Dialog dialog) {
  try {
    dialog();
  } catch (const DialogError& e) {
    return EncodeUtf8(e.text());
  }
  return "";
}

TEST_P(TerminalWriteFailureTest, AskFailsWithTheReason) {
  std::FILE* out = GetParam().open();
  ASSERT_NE(out, nullptr);
  TerminalPlatform& platform = Start("あ\n", out);
  const std::string failure = FailureOf([&] { platform.Ask(u"?", u"t"); });
  EXPECT_EQ(failure.rfind("標準出力に書き込めないため終了します（", 0), 0u) << failure;
  std::fclose(out);
}

TEST_P(TerminalWriteFailureTest, TellFailsWithTheReason) {
  std::FILE* out = GetParam().open();
  ASSERT_NE(out, nullptr);
  TerminalPlatform& platform = Start("", out);
  const std::string failure = FailureOf([&] { platform.Tell(u"さくら", Notice::kInformation, u"正解はこれっ"); });
  EXPECT_EQ(failure.rfind("標準出力に書き込めないため終了します（", 0), 0u) << failure;
  std::fclose(out);
}

INSTANTIATE_TEST_SUITE_P(
    Sinks, TerminalWriteFailureTest,
    ::testing::Values(BrokenOutput{"Full", [] { return std::fopen("/dev/full", "w"); }},
                      BrokenOutput{"PipeWithoutReader", PipeWithoutReader},
                      // As a closed standard output does, it takes no writes at all.
                      BrokenOutput{"ReadOnly", [] { return std::fopen("/dev/null", "r"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A terminal that goes away after the first box: the next box's lines fail
// to go out, though the line-buffered stream counts them as written and the
// flush after them finds nothing left to write.
TEST_F(TerminalPlatformTest, ATerminalThatHangsUpFailsTheDialog) {
  PseudoTerminal terminal;
  ASSERT_TRUE(terminal.ok());
  std::FILE* out = terminal.Open("w");
  TerminalPlatform& platform = Start("", out);
  platform.Tell(u"m", Notice::kWarning, u"t");
  EXPECT_EQ(terminal.Screen(9), "\n[!] t\nm\n");
  terminal.HangUp();
  const std::string failure = FailureOf([&] { platform.Tell(u"さくら", Notice::kInformation, u"正解はこれっ"); });
  EXPECT_EQ(failure.rfind("標準出力に書き込めないため終了します（", 0), 0u) << failure;
  std::fclose(out);
}

// Standard input that cannot be read is no end of input: the program ends
// with a failure and says why, rather than judge an empty answer.
TEST_F(TerminalPlatformTest, AReadErrorFailsTheQuestion) {
  std::FILE* directory = std::fopen("/", "r");  // opens, but reads fail (EISDIR)
  ASSERT_NE(directory, nullptr);
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  TerminalPlatform platform(directory, out, err);
  const std::string failure = FailureOf([&] { platform.Ask(u"?", u"t"); });
  EXPECT_EQ(failure.rfind("標準入力を読めないため終了します（", 0), 0u) << failure;
  for (std::FILE* f : {directory, out, err}) std::fclose(f);
}

// A quiz whose question cannot be written ends with status 1, the reason
// on standard error; with standard error gone as well, nothing can be said,
// and the status still tells.
TEST_F(TerminalPlatformTest, AQuizWhoseDialogFailsEndsWithStatusOne) {
  const testing::SentenceDir dir;
  dir.Write("[Sentences]\r\nS1=\x82\xA0\x82\xA2\r\n");
  const SentenceReader read = [&] { return SentenceFile::Open(testing::kSystemFiles, dir.file()); };
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  EXPECT_EXIT(frmPelmora(Start("", full, stderr), read).Form_Load(), ::testing::ExitedWithCode(1),
              "^標準出力に書き込めないため終了します（.*）。\n$");
  EXPECT_EXIT(frmPelmora(Start("", full, full), read).Form_Load(), ::testing::ExitedWithCode(1), "");
  std::fclose(full);
}

}  // namespace
}  // namespace pelmora
