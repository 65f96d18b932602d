// The quiz: one sentence, one hidden character, one answer, then the end.
#pragma once

#include <exception>
#include <functional>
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
// and hides one. Throws SentenceFileError when the file gives nothing to play.
Puzzle DrawPuzzle(const SentenceFile& file, Platform& platform);

// Gives this start's sentence file, the one reading that all its draws
// share. Throws SentenceFileError when the file cannot be read.
using SentenceReader = std::function<SentenceFile()>;

// Plays one quiz: takes the sentence file from read, draws a sentence, asks
// for its hidden character, tells the verdict and then shows the whole
// sentence. Throws SentenceFileError when the sentence file gives nothing to
// play.
void PlayQuiz(Platform& platform, const SentenceReader& read);

// The notice for a failure that the program does not foresee (no memory,
// say), which ends it with status 1.
std::u16string UnexpectedError(const std::exception& e);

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
  // Ends the program with an error notice that shows the message.
  void Fail(const std::u16string& message);

  Platform& platform_;
  SentenceReader read_;
};

}  // namespace pelmora
