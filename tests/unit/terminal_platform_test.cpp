#include "platform/terminal/terminal_platform.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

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

  TerminalPlatform& Start(const std::string& input) {
    std::fwrite(input.data(), 1, input.size(), in_);
    std::rewind(in_);
    platform_.emplace(in_, out_, err_);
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
  platform.Tell(u"ぶーっ", MB_ICONEXCLAMATION, u"不正解");
  platform.Tell(u"さくら", MB_ICONINFORMATION, u"正解はこれっ");
  EXPECT_EQ(Out(), "\n[!] 不正解\nぶーっ\n\n[i] 正解はこれっ\nさくら\n");
}

TEST_F(TerminalPlatformTest, ErrorsGoToStandardErrorOnly) {
  TerminalPlatform& platform = Start("");
  platform.ReportError(u"文のファイルがありません。", u"ペルモラ");
  EXPECT_EQ(Err(), "文のファイルがありません。\n");
  EXPECT_EQ(Out(), "");
}

}  // namespace
}  // namespace pelmora
