// A failure the program does not foresee, on the systems whose builds catch
// it: a quiz and a check end alike, with the notice and status 1.
#include <gtest/gtest.h>

#include <new>

#include "app/file_check.h"
#include "app/quiz.h"
#include "app/unforeseen.h"
#include "platform/text_error.h"
#include "fake_platform.h"

namespace pelmora {
namespace {

class NoMemory : public testing::FakePlatform {
  std::filesystem::path ExecutablePath() override { throw std::bad_alloc(); }
};

constexpr std::u16string_view kNotice = u"思いがけないエラーで終了します（std::bad_alloc）。";

// Plays one quiz to its end and gives the exit status.
int PlayToTheEnd(testing::FakePlatform& platform) {
  try {
    frmPelmora(platform, testing::kSystemFiles).Form_Load();
  } catch (const testing::Ended& ended) {
    return ended.status;
  }
  ADD_FAILURE() << "the quiz did not end";
  return -1;
}

// The one box that was shown: the error notice with this text, titled ペルモラ.
void ExpectOnlyTheErrorNotice(const testing::FakePlatform& platform, std::u16string_view text) {
  ASSERT_EQ(platform.shown.size(), 1u);
  EXPECT_EQ(platform.shown[0].kind, testing::Shown::kError);
  EXPECT_EQ(platform.shown[0].text, text);
  EXPECT_EQ(platform.shown[0].title, frmPelmora::Caption);
}

TEST(UnforeseenTest, AQuizEndsWithTheNoticeAndStatusOne) {
  NoMemory failing;
  EXPECT_EQ(PlayToTheEnd(failing), 1);
  ExpectOnlyTheErrorNotice(failing, kNotice);
}

TEST(UnforeseenTest, ACheckEndsWithTheNoticeAndStatusOne) {
  NoMemory failing;
  EXPECT_EQ(CheckCommand(failing, testing::kSystemFiles, [](std::u16string_view) { return true; }), 1);
  ExpectOnlyTheErrorNotice(failing, kNotice);
}

// A dialog that fails ends nothing itself: the quiz gives its reason as the
// error notice and ends with status 1.
TEST(UnforeseenTest, AFailingDialogEndsTheQuizWithItsNoticeAndStatusOne) {
  const testing::SentenceDir dir;
  dir.Write("[Sentences]\r\nS1=\x82\xA0\x82\xA2\r\n");
  testing::FakePlatform platform;
  platform.executable_path = dir.executable();
  platform.values = {0.0f, 0.0f};
  platform.dialogs_fail = true;
  EXPECT_EQ(PlayToTheEnd(platform), 1);
  ExpectOnlyTheErrorNotice(platform, u"問題を出せません");
}

// The words of a failure as it was thrown: a TextError's own, such as the
// system's Japanese description of an error, whatever code page what()
// would be read in; and a failing dialog's, which say why the program ends.
TEST(UnforeseenTest, TellsTheProgramsOwnWordsAsWritten) {
  std::u16string told;
  const auto tell = [&](const std::u16string& notice) { told = notice; };
  EXPECT_EQ(RunCatchingTheUnforeseen([]() -> int { throw TextError(u"指定されたファイルが見つかりません。"); }, tell), 1);
  EXPECT_EQ(told, u"思いがけないエラーで終了します（指定されたファイルが見つかりません。）。");
  EXPECT_EQ(RunCatchingTheUnforeseen([]() -> int { throw DialogError(u"標準出力に書き込めないため終了します（Broken pipe）。"); }, tell), 1);
  EXPECT_EQ(told, u"標準出力に書き込めないため終了します（Broken pipe）。");
}

}  // namespace
}  // namespace pelmora
