// A failure the program does not foresee, on the systems whose builds catch
// it: a quiz and a check end alike, with the notice and status 1.
#include <gtest/gtest.h>

#include <new>

#include "app/file_check.h"
#include "app/quiz.h"
#include "fake_platform.h"

namespace pelmora {
namespace {

class NoMemory : public testing::FakePlatform {
  std::filesystem::path ExecutablePath() override { throw std::bad_alloc(); }
};

constexpr std::u16string_view kNotice = u"思いがけないエラーで終了します（std::bad_alloc）。";

TEST(UnforeseenTest, AQuizEndsWithTheNoticeAndStatusOne) {
  NoMemory failing;
  try {
    frmPelmora(failing, testing::kSystemFiles).Form_Load();
    ADD_FAILURE() << "the quiz did not end";
  } catch (const testing::Ended& ended) {
    EXPECT_EQ(ended.status, 1);
  }
  ASSERT_EQ(failing.shown.size(), 1u);
  EXPECT_EQ(failing.shown[0].kind, testing::Shown::kError);
  EXPECT_EQ(failing.shown[0].text, kNotice);
  EXPECT_EQ(failing.shown[0].title, frmPelmora::Caption);
}

TEST(UnforeseenTest, ACheckEndsWithTheNoticeAndStatusOne) {
  NoMemory failing;
  EXPECT_EQ(CheckCommand(failing, testing::kSystemFiles, [](std::u16string_view) { return true; }), 1);
  ASSERT_EQ(failing.shown.size(), 1u);
  EXPECT_EQ(failing.shown[0].kind, testing::Shown::kError);
  EXPECT_EQ(failing.shown[0].text, kNotice);
}

}  // namespace
}  // namespace pelmora
