// The system's own words for an error, in a Japanese locale, as the player
// reads them when the program ends on an unforeseen failure.
#include "platform/win32/error_text.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "app/unforeseen.h"
#include "platform/text_error.h"

namespace pelmora {
namespace {

TEST(ErrorTextTest, JapaneseWordsOfTheSystemReachTheNoticeWhole) {
  const std::u16string words = ErrorText(ERROR_FILE_NOT_FOUND);
  ASSERT_TRUE(std::any_of(words.begin(), words.end(), [](char16_t c) { return c >= 0x3000; }))
      << "the system's words are not Japanese (LANG=ja_JP.UTF-8)";
  std::u16string told;
  EXPECT_EQ(RunCatchingTheUnforeseen([&]() -> int { throw TextError(u"GetModuleFileNameW: " + words); },
                                     [&](const std::u16string& notice) { told = notice; }),
            1);
  EXPECT_EQ(told, u"思いがけないエラーで終了します（GetModuleFileNameW: " + words + u"）。");
}

}  // namespace
}  // namespace pelmora
