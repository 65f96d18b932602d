#include "app/quiz.h"

#include <optional>
#include <string>
#include <vector>

#include "app/unforeseen.h"
#include "platform/seams.h"
#include "text/visible_text.h"

namespace pelmora {
namespace {

// Draws that find no playable sentence this often give way to a pick among
// the playable ones, which has the same distribution, so that a sparse file
// (say one entry of MaxEntryNum=2147483647) still starts within a moment.
constexpr int kMaxSentenceDraws = 100;

}  // namespace

Result<Puzzle, SentenceFileError> DrawPuzzle(const SentenceFile& file, RandomSource& random) {
  for (int draw = 0; draw < kMaxSentenceDraws; ++draw) {
    const Result<std::u16string, SentenceFileError> sentence = PickSentence(file, random);
    if (!sentence.ok()) return sentence.error();
    if (std::optional<Puzzle> puzzle = MakePuzzle(sentence.value(), random)) return *std::move(puzzle);
  }
  const Result<std::vector<std::u16string>, SentenceFileError> listed = ListSentences(file);
  if (!listed.ok()) return listed.error();
  const std::vector<std::u16string>& playable = listed.value();
  const double r = random.NextValue();
  const std::u16string& sentence = playable[static_cast<std::size_t>(r * static_cast<double>(playable.size()))];
  return *MakePuzzle(sentence, random);
}

// A message may name a file, whose path may hold any character.
Box ErrorBox(const std::u16string& message) {
  return {.kind = Box::Kind::kError, .text = VisibleLines(message, u"\r\n"), .title = std::u16string(frmPelmora::Caption)};
}

Quiz::Quiz(RandomSource& random, const SentenceReader& read) {
  const Result<SentenceFile, SentenceFileError> file = read();
  if (!file.ok()) {
    Fail(file.error().message);
    return;
  }
  Result<Puzzle, SentenceFileError> puzzle = DrawPuzzle(file.value(), random);
  if (!puzzle.ok()) {
    Fail(puzzle.error().message);
    return;
  }
  puzzle_ = std::move(puzzle).value();
  // Every box draws the sentence as the terminal does: a control or format
  // character shown by its code, so that none can hide a character or
  // reorder the sentence around the mark.
  std::u16string prompt(kQuestion);
  prompt += u"\r\n\r\n";
  prompt += VisibleText(puzzle_->puzzleText);
  boxes_.push_back({.kind = Box::Kind::kAsk, .text = std::move(prompt), .title = std::u16string(kQuestionTitle)});
}

void Quiz::Reply(const std::u16string& reply) {
  if (boxes_.empty()) return;
  const Box::Kind answered = boxes_.front().kind;
  boxes_.pop_front();
  if (answered != Box::Kind::kAsk) return;
  const bool correct = reply == puzzle_->answer;
  boxes_.push_back({.kind = Box::Kind::kTell,
                    .text = std::u16string(correct ? kCorrectMessage : kWrongMessage),
                    .title = std::u16string(correct ? kCorrectTitle : kWrongTitle),
                    .notice = correct ? Notice::kInformation : Notice::kWarning});
  boxes_.push_back(
      {.kind = Box::Kind::kTell, .text = VisibleText(puzzle_->sentence), .title = std::u16string(kAnswerTitle)});
}

void Quiz::Fail(const std::u16string& message) {
  boxes_ = {ErrorBox(message)};
  status_ = 1;
}

Quiz PlayQuiz(RandomSource& random, const SentenceReader& read) { return Quiz(random, read); }

frmPelmora::frmPelmora(Platform& platform, const FileSystem& files)
    : frmPelmora(platform,
                 [&platform, &files] { return SentenceFile::Open(files, SentenceFilePath(platform.ExecutablePath())); }) {}

std::u16string frmPelmora::Show(const Box& box) {
  switch (box.kind) {
    case Box::Kind::kAsk:
      return platform_.Ask(box.text, box.title);
    case Box::Kind::kTell:
      platform_.Tell(box.text, box.notice, box.title);
      break;
    case Box::Kind::kError:
      platform_.ReportError(box.text, box.title);
      break;
  }
  return {};
}

void frmPelmora::Form_Load() {
  platform_.Seed();
  const int status = RunCatchingTheUnforeseen(
      [this] {
        Quiz quiz = PlayQuiz(platform_, read_);
        while (const Box* box = quiz.box()) quiz.Reply(Show(*box));
        return quiz.status();
      },
      [this](const std::u16string& notice) { Show(ErrorBox(notice)); });
  platform_.End(status);
}

}  // namespace pelmora
