// The quiz: one sentence, one hidden character, one answer, then the end.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/platform.h"
#include "puzzle/puzzle.h"
#include "sentences/sentence_file.h"

namespace pelmora {

inline constexpr std::u16string_view kQuestion = u"抜けた一文字は何でしょう?";
inline constexpr std::u16string_view kQuestionTitle = u"問題だよん - ペルモラ";
inline constexpr std::u16string_view kCorrectMessage = u"ぴんぽーんっ、でございますですわっ";
inline constexpr std::u16string_view kCorrectTitle = u"正解だよ、おめでとっ";
inline constexpr std::u16string_view kWrongMessage = u"ぶーっ、でございますですわっ";
inline constexpr std::u16string_view kWrongTitle = u"不正解だぁ、しっかりしてよぉ";
inline constexpr std::u16string_view kAnswerTitle = u"正解はこれっ";

// Draws from the file until a sentence with a character to hide turns up,
// and hides one; an error when the file gives nothing to play.
Result<Puzzle, SentenceFileError> DrawPuzzle(const SentenceFile& file, RandomSource& random);

// Gives this start's sentence file, the one reading that all its draws
// share, or why it cannot be read.
using SentenceReader = std::function<Result<SentenceFile, SentenceFileError>()>;

// A box of the quiz, which each way of showing dialogs draws in its own
// manner: the question (Ask), a message (Tell) or the error notice that ends
// the program (ReportError). Texts are as the program words them, lines
// ending in CR LF, and inert: the sentence's and a notice's controls and
// format characters shown by their codes (visible_text.h).
struct Box {
  enum class Kind { kAsk, kTell, kError };
  Kind kind;
  std::u16string text;
  std::u16string title;
  Notice notice = Notice::kInformation;  // for kTell
};

// The error notice that ends the program, showing the message.
Box ErrorBox(const std::u16string& message);

// One quiz, box by box. A desktop shows each box and waits for the player
// to close it; the web page shows it and steps on when its dialog closes.
// Either way the quiz is this one sequence.
class Quiz {
 public:
  // Takes the sentence file from read and draws the puzzle: the first box is
  // the question, or the error notice when the file gives nothing to play.
  Quiz(RandomSource& random, const SentenceReader& read);

  // The box the quiz waits on, or null once it has ended.
  const Box* box() const { return boxes_.empty() ? nullptr : &boxes_.front(); }

  // Takes the player's reply to the box (the typed text for the question,
  // empty text for a message box) and moves on to the next box.
  void Reply(const std::u16string& reply);

  // The exit status, once ended: 0 after a played quiz, 1 after an error
  // notice.
  int status() const { return status_; }

 private:
  void Fail(const std::u16string& message);

  std::optional<Puzzle> puzzle_;
  std::deque<Box> boxes_;
  int status_ = 0;
};

// Plays one quiz: takes the sentence file from read, draws a sentence, asks
// for its hidden character, tells the verdict and then shows the whole
// sentence, as the boxes of the returned Quiz.
Quiz PlayQuiz(RandomSource& random, const SentenceReader& read);

// The program's host form. It is never shown: the quiz is played and the
// program ends while the form is still loading.
class frmPelmora {
 public:
  static constexpr std::u16string_view Caption = u"ペルモラ";

  // Plays on the sentence file beside the program, read from `files` when
  // the quiz starts.
  frmPelmora(Platform& platform, const FileSystem& files);
  // Plays on what read gives, a reading that may have begun before.
  frmPelmora(Platform& platform, SentenceReader read) : platform_(platform), read_(std::move(read)) {}

  // Seeds the random source, plays one quiz and ends the program (End):
  // with status 0 after a played quiz, 1 after an error notice.
  void Form_Load();

 private:
  // Shows the box with the platform's dialogs; returns the player's reply.
  std::u16string Show(const Box& box);

  Platform& platform_;
  SentenceReader read_;
};

}  // namespace pelmora
