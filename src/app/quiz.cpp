#include "app/quiz.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "platform/seams.h"
#include "text/visible_text.h"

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

void PlayQuiz(Platform& platform, const SentenceReader& read) {
  const Puzzle puzzle = DrawPuzzle(read(), platform);

  // Every dialog draws the sentence as the terminal does: a control or format
  // character shown by its code, so that none can hide a character or
  // reorder the sentence around the mark.
  std::u16string prompt(kQuestion);
  prompt += u"\r\n\r\n";
  prompt += VisibleText(puzzle.puzzleText);
  const std::u16string reply = platform.Ask(prompt, std::u16string(kQuestionTitle));

  if (reply == puzzle.answer) {
    platform.Tell(std::u16string(kCorrectMessage), Notice::kInformation, std::u16string(kCorrectTitle));
  } else {
    platform.Tell(std::u16string(kWrongMessage), Notice::kWarning, std::u16string(kWrongTitle));
  }
  platform.Tell(VisibleText(puzzle.sentence), Notice::kInformation, std::u16string(kAnswerTitle));
}

frmPelmora::frmPelmora(Platform& platform, const FileSystem& files)
    : frmPelmora(platform, [&platform, &files] { return SentenceFile(files, SentenceFilePath(platform)); }) {}

// A message may name a file, whose path may hold any character.
void frmPelmora::Fail(const std::u16string& message) {
  platform_.ReportError(VisibleLines(message, u"\r\n"), std::u16string(Caption));
  platform_.End(1);
}

std::u16string UnexpectedError(const std::exception& e) {
  return u"思いがけないエラーで終了します（" + DecodeSystemText(e.what()) + u"）。";
}

void frmPelmora::Form_Load() {
  platform_.Seed();
  try {
    PlayQuiz(platform_, read_);
  } catch (const SentenceFileError& e) {
    Fail(e.message());
  } catch (const std::exception& e) {
    Fail(UnexpectedError(e));
  }
  platform_.End(0);
}

}  // namespace pelmora
