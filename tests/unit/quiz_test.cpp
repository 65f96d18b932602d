/*
 * Runs a whole program start against a fake platform and a real sentence file, then checks the
 * recorded dialogs in order. A test writes the file, queues random values and replies, and starts
 * the form; the values serve the draws of an entry first, then those of the position to hide. A
 * value v among n choices gives floor(v * n + 1), so 0.9 of 2 is 2. Form_Load is expected to
 * finish by throwing Ended, which carries the exit status.
 */
#include "app/quiz.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fake_platform.h"
#include "platform/file.h"
#include "text/utf.h"

namespace pelmora {
namespace {

using testing::kSystemFiles;

using testing::Cp932;
using testing::Ended;
using testing::FakePlatform;
using testing::SentenceDir;
using testing::Shown;

class QuizTest : public ::testing::Test {
 protected:
  // The sentence file's path is derived from the executable's, so this must be set before the form
  // loads.
  QuizTest() { platform.executable_path = dir.executable(); }

  void WriteFile(const std::u16string& text) const { dir.Write(Cp932(text)); }

  // Runs the program's start-up and returns its exit status.
  int Start() {
    // A plain return from Form_Load is a failure in itself; the -1 that follows then also differs
    // from the statuses 0 and 1 the tests expect.
    try {
      frmPelmora(platform, kSystemFiles).Form_Load();
    } catch (const Ended& ended) {
      return ended.status;
    }
    ADD_FAILURE() << "Form_Load returned without ending the program";
    return -1;
  }

  SentenceDir dir;
  FakePlatform platform;
};

// The question, the verdict and the answer box, as a quiz on `sentence` shows them.
void ExpectQuiz(const FakePlatform& platform, const std::u16string& puzzle_text, bool correct,
                const std::u16string& sentence) {
  // Guards the indexing below. A failed ASSERT leaves this helper alone, so the calling test still
  // runs on.
  ASSERT_EQ(platform.shown.size(), 3u);
  EXPECT_EQ(platform.shown[0].kind, Shown::kAsk);
  EXPECT_EQ(platform.shown[0].text, u"抜けた一文字は何でしょう?\r\n\r\n" + puzzle_text);
  EXPECT_EQ(platform.shown[0].title, u"問題だよん - ペルモラ");

  EXPECT_EQ(platform.shown[1].kind, Shown::kTell);
  EXPECT_EQ(platform.shown[1].text, correct ? u"ぴんぽーんっ、でございますですわっ" : u"ぶーっ、でございますですわっ");
  EXPECT_EQ(platform.shown[1].title, correct ? u"正解だよ、おめでとっ" : u"不正解だぁ、しっかりしてよぉ");
  EXPECT_EQ(platform.shown[1].notice, correct ? Notice::kInformation : Notice::kWarning);

  EXPECT_EQ(platform.shown[2].kind, Shown::kTell);
  EXPECT_EQ(platform.shown[2].text, sentence);
  EXPECT_EQ(platform.shown[2].title, u"正解はこれっ");
  EXPECT_EQ(platform.shown[2].notice, Notice::kInformation);
}

TEST_F(QuizTest, RightAnswerIsPraisedThenTheSentenceShown) {
  WriteFile(u"[Sentences]\r\nMaxEntryNum=2\r\nS1=さくら\r\nS2=もみじ\r\n");
  platform.values = {0.0f, 0.0f};  // entry 1, position 1
  platform.replies = {u"さ"};
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(platform.seeds, 1);
  ExpectQuiz(platform, u"○くら", true, u"さくら");
}

struct WrongCase {
  const char* name;
  std::u16string sentence;
  std::u16string reply;
};

// QuizTest already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class WrongAnswerTest : public QuizTest, public ::testing::WithParamInterface<WrongCase> {};

TEST_P(WrongAnswerTest, IsJudgedWrongAndTheSentenceStillShown) {
  WriteFile(u"[Sentences]\r\nMaxEntryNum=1\r\nS1=" + GetParam().sentence + u"\r\n");
  platform.values = {0.0f, 0.0f};
  platform.replies = {GetParam().reply};
  EXPECT_EQ(Start(), 0);
  // Replacing one UTF-16 unit is enough, since each case's sentence starts with a character of a
  // single unit and both draws are 0, hiding position 1.
  ExpectQuiz(platform, u"○" + GetParam().sentence.substr(1), false, GetParam().sentence);
}

// The comparison is exact: a blank on either side, a repeated character, the other kana script,
// the other width or the other letter case each make a reply wrong.
INSTANTIATE_TEST_SUITE_P(Replies, WrongAnswerTest,
                         ::testing::Values(WrongCase{"Cancelled", u"さくら", u""},
                                           WrongCase{"TrailingBlank", u"さくら", u"さ "},
                                           WrongCase{"LeadingIdeographicSpace", u"さくら", u"\u3000さ"},
                                           WrongCase{"Doubled", u"さくら", u"ささ"},
                                           WrongCase{"Katakana", u"さくら", u"サ"},
                                           WrongCase{"HalfWidthForFullWidth", u"ＡＢ", u"A"},
                                           WrongCase{"OtherCase", u"ab", u"A"},
                                           WrongCase{"AnotherCharacter", u"さくら", u"く"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuizTest, AnswerBoxShowsTheSentenceAsCutFromTheFile) {
  WriteFile(u"[Sentences]\r\nMaxLen=6\r\nMaxEntryNum=1\r\nS1=一二三四五六\r\n");
  platform.values = {0.0f, 0.5f};  // position floor(0.5 * 2 + 1) = 2 of 一二三 (7 bytes: 3½ characters)
  platform.replies = {u"二"};
  EXPECT_EQ(Start(), 0);
  // MaxLen=6 lets 7 bytes through, so the halved 四 is dropped, and the answer box must show the
  // cut sentence and not the whole entry.
  ExpectQuiz(platform, u"一○三", true, u"一二三");
}

TEST_F(QuizTest, SparseEntriesAreDrawnUntilOneHits) {
  WriteFile(u"[Sentences]\r\nS3=みっつ\r\nS40=よんじゅう\r\n");
  // Without MaxEntryNum the limit is 64: floor(0.5 * 64 + 1) = 33 and floor(0.61 * 64 + 1) = 40.
  // Entries 1 and 33 are missing, and each costs one value without a dialog.
  platform.values = {0.0f, 0.5f, 0.61f, 0.0f};  // entries 1, 33 and 40, then position 1
  platform.replies = {u"よ"};
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(platform.values_taken, 4);
  ExpectQuiz(platform, u"○んじゅう", true, u"よんじゅう");
}

TEST_F(QuizTest, SentenceWithNothingToHideCountsAsEmpty) {
  WriteFile(u"[Sentences]\r\nMaxEntryNum=2\r\nS1=、あ\r\nS2=いえ\r\n");
  // 、あ is unplayable although あ could be hidden: the position is drawn from one fewer than the
  // characters, so two characters give position 1 alone, which is the comma.
  platform.values = {0.0f, 0.9f, 0.0f};  // entry 1 (unplayable), entry 2, position 1
  EXPECT_EQ(Start(), 0);
  ExpectQuiz(platform, u"○え", false, u"いえ");
}

TEST_F(QuizTest, DrawsThatKeepMissingEndInAPickAmongPlayableEntries) {
  WriteFile(u"[Sentences]\r\nMaxEntryNum=2147483647\r\nS1=。\r\nS5=ひとつ\r\nS6=ふたつ\r\n");
  // After a hundred misses the quiz stops drawing from the full range and picks from the list of
  // playable entries. S1 is not in that list, so 0.75 gives floor(0.75 * 2 + 1) = 2, which is S6.
  platform.values.assign(100, 0.5f);                 // a hundred draws of entry 1073741824
  platform.values.insert(platform.values.end(), {0.75f, 0.0f});  // second of 2 playable, position 1
  platform.replies = {u"ふ"};
  EXPECT_EQ(Start(), 0);
  ExpectQuiz(platform, u"○たつ", true, u"ふたつ");
}

TEST_F(QuizTest, AnEditBetweenTwoStartsIsPlayedAtTheSecond) {
  WriteFile(u"[Sentences]\r\nMaxEntryNum=1\r\nS1=さくら\r\n");
  platform.values = {0.0f, 0.0f};
  EXPECT_EQ(Start(), 0);
  ExpectQuiz(platform, u"○くら", false, u"さくら");

  WriteFile(u"[Sentences]\r\nMaxEntryNum=1\r\nS1=もみじ\r\n");
  FakePlatform second;
  second.executable_path = dir.executable();
  second.values = {0.0f, 0.0f};
  second.replies = {u"も"};
  EXPECT_THROW(frmPelmora(second, kSystemFiles).Form_Load(), Ended);
  ExpectQuiz(second, u"○みじ", true, u"もみじ");
}

// Removes the sentence file when the first random value is taken.
class FileRemovingPlatform : public FakePlatform {
 public:
  float NextValue() override {
    // Tested before the base class counts this value, so the count is still 0 at the first draw.
    if (values_taken == 0) std::filesystem::remove(file);
    return FakePlatform::NextValue();
  }
  std::filesystem::path file;
};

TEST_F(QuizTest, TheDrawsOfAStartUseTheOneReadingOfTheFile) {
  WriteFile(u"[Sentences]\r\nMaxEntryNum=2\r\nS2=もみじ\r\n");
  FileRemovingPlatform removing;
  removing.executable_path = dir.executable();
  removing.file = dir.file();
  // The missing entry 1 forces a second draw after the file is gone; reading the file again at
  // that point would end in an error notice instead of a quiz.
  removing.values = {0.0f, 0.9f, 0.0f};  // entry 1 (missing), entry 2, position 1
  EXPECT_THROW(frmPelmora(removing, kSystemFiles).Form_Load(), Ended);
  EXPECT_FALSE(std::filesystem::exists(dir.file()));
  ExpectQuiz(removing, u"○みじ", false, u"もみじ");
}

TEST_F(QuizTest, FileWithoutPlayableSentenceEndsWithANotice) {
  WriteFile(u"[Sentences]\r\nMaxEntryNum=3\r\nS1=。\r\nS2=、あ\r\n");
  // Each value draws S1, which has nothing to hide. The list of playable entries is then empty
  // too, so no value is needed for a position.
  platform.values.assign(100, 0.0f);
  EXPECT_EQ(Start(), 1);
  ASSERT_EQ(platform.shown.size(), 1u);
  EXPECT_EQ(platform.shown[0].kind, Shown::kError);
  EXPECT_EQ(platform.shown[0].title, u"ペルモラ");
  EXPECT_NE(platform.shown[0].text.find(u"S1 から S3 までの文は、どれも空か、隠せる文字がありません"), std::u16string::npos);
}

TEST_F(QuizTest, MissingFileEndsAtOnceWithANoticeNamingThePath) {
  EXPECT_EQ(Start(), 1);
  EXPECT_EQ(platform.values_taken, 0);
  ASSERT_EQ(platform.shown.size(), 1u);
  EXPECT_EQ(platform.shown[0].kind, Shown::kError);
  EXPECT_EQ(platform.shown[0].title, u"ペルモラ");
  EXPECT_NE(platform.shown[0].text.find(kSystemFiles.DisplayPath(dir.file())), std::u16string::npos);
}

// A control or format character of the file or of a path reaches no dialog
// raw: a right-to-left override would reorder the sentence around the mark,
// a zero-width space would go unseen.
TEST_F(QuizTest, ControlAndFormatCharactersShowInEveryDialogByTheirCodes) {
  // Written as UTF-8 because code page 932 has no form for U+202E or U+200B.
  dir.Write(EncodeUtf8(u"[Sentences]\r\nMaxEntryNum=1\r\nS1=\u202Eあ\x1Bい\u200Bう\r\n"));
  platform.values = {0.0f, 0.0f, 0.2f};  // entry 1; position 1 (U+202E) is drawn again; position 2
  platform.replies = {u"あ"};
  EXPECT_EQ(Start(), 0);
  ExpectQuiz(platform, u"<U+202E>○^[い<U+200B>う", true, u"<U+202E>あ^[い<U+200B>う");
}

TEST_F(QuizTest, NoticeShowsFormatCharactersOfThePathByTheirCodes) {
  // The test creates no such directory, so the read fails and the odd path ends up in the notice.
  platform.executable_path = dir.executable().parent_path() / u"\u202E\u2066txt.exe" / "pelmora";
  EXPECT_EQ(Start(), 1);
  ASSERT_EQ(platform.shown.size(), 1u);
  EXPECT_EQ(platform.shown[0].kind, Shown::kError);
  EXPECT_NE(platform.shown[0].text.find(u"<U+202E><U+2066>txt.exe"), std::u16string::npos) << EncodeUtf8(platform.shown[0].text);
}

TEST_F(QuizTest, NegativeLimitEndsWithANotice) {
  WriteFile(u"[Sentences]\r\nMaxEntryNum=-1\r\nS1=あい\r\n");
  EXPECT_EQ(Start(), 1);
  ASSERT_EQ(platform.shown.size(), 1u);
  EXPECT_NE(platform.shown[0].text.find(u"MaxEntryNum の値 -1"), std::u16string::npos);
}

}  // namespace
}  // namespace pelmora
