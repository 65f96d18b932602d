// The quiz: one sentence, one hidden character, one answer, then the end.
#pragma once

#include <exception>
#include <string>
#include <string_view>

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

// Plays one quiz: reads the sentence file, draws a sentence, asks for its
// hidden character, tells the verdict and then shows the whole sentence.
// Throws SentenceFileError when the sentence file gives nothing to play.
void PlayQuiz(Platform& platform);

// The notice for a failure that the program does not foresee (no memory,
// say), which ends it with status 1.
std::u16string UnexpectedError(const std::exception& e);

// The program's host form. It is never shown: the quiz is played and the
// program ends while the form is still loading.
class frmPelmora {
 public:
  static constexpr std::u16string_view Caption = u"ペルモラ";

  explicit frmPelmora(Platform& platform) : platform_(platform) {}

  // Seeds the random source, plays one quiz and ends the program (End):
  // with status 0 after a played quiz, 1 after an error notice.
  void Form_Load();

 private:
  // Ends the program with an error notice that shows the message.
  void Fail(const std::u16string& message);

  Platform& platform_;
};

}  // namespace pelmora
