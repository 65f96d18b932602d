#include "app/quiz.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "text/utf.h"

namespace pelmora {
namespace {

// Draws that find no playable sentence this often give way to a pick among
// the playable ones, which has the same distribution, so that a sparse file
// (say one entry of MaxEntryNum=2147483647) still starts within a moment.
constexpr int kMaxSentenceDraws = 100;

}  // namespace

Puzzle DrawPuzzle(const SentenceFile& file, Platform& platform) {
  for (int draw = 0; draw < kMaxSentenceDraws; ++draw) {
    const std::u16string sentence = PickSentence(file, platform);
    if (std::optional<Puzzle> puzzle = MakePuzzle(sentence, platform)) return *std::move(puzzle);
  }
  const std::vector<std::u16string> playable = ListSentences(file);
  const double r = platform.NextValue();
  const std::u16string& sentence = playable[static_cast<std::size_t>(r * static_cast<double>(playable.size()))];
  return *MakePuzzle(sentence, platform);
}

void PlayQuiz(Platform& platform) {
  const Puzzle puzzle = DrawPuzzle(SentenceFile(SentenceFilePath(platform)), platform);

  std::u16string prompt(kQuestion);
  prompt += u"\r\n\r\n";
  prompt += puzzle.puzzleText;
  const std::u16string reply = platform.Ask(prompt, std::u16string(kQuestionTitle));

  if (reply == puzzle.answer) {
    platform.Tell(std::u16string(kCorrectMessage), Notice::kInformation, std::u16string(kCorrectTitle));
  } else {
    platform.Tell(std::u16string(kWrongMessage), Notice::kWarning, std::u16string(kWrongTitle));
  }
  platform.Tell(puzzle.sentence, Notice::kInformation, std::u16string(kAnswerTitle));
}

std::u16string UnexpectedError(const std::exception& e) {
  return u"思いがけないエラーで終了します（" + DecodeUtf8(e.what()) + u"）。";
}

void frmPelmora::Form_Load() {
  platform_.Seed();
  try {
    PlayQuiz(platform_);
  } catch (const SentenceFileError& e) {
    platform_.ReportError(e.message(), std::u16string(Caption));
    platform_.End(1);
  } catch (const std::exception& e) {
    platform_.ReportError(UnexpectedError(e), std::u16string(Caption));
    platform_.End(1);
  }
  platform_.End(0);
}

}  // namespace pelmora
