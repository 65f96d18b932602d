// Qt started with a platform that has no screen, as some report none when
// they find no device: the platform says so, and a question dialog made all
// the same does not reach for the missing screen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/qt/dialog_style.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/question_dialog.h"

namespace pelmora {
namespace {

TEST(QtNoScreenTest, ThePlatformHasNoScreenAndTheDialogIsMadeAnyway) {
  const std::string config = ::testing::TempDir() + "pelmora_no_screens.json";
  std::FILE* file = std::fopen(config.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fputs("{\"screens\": []}\n", file);
  std::fclose(file);
  ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);

  const QtPlatform platform;
  EXPECT_EQ(QGuiApplication::primaryScreen(), nullptr);
  EXPECT_FALSE(platform.HasScreen());
  const QuestionDialog dialog(QStringLiteral("抜けた一文字は何でしょう?\n\n○い"), QStringLiteral("問題だよん - ペルモラ"),
                              ReadingFont());
  EXPECT_TRUE(dialog.Answer().isEmpty());
}

}  // namespace
}  // namespace pelmora
