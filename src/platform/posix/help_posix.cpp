/*
 * Supplies the command line's help in English or Japanese, and a line of advice that points to
 * --check. The environment is read on each call for help, and the choice falls between two
 * constant texts. The views returned refer to string literals, so they stay valid for the whole
 * run and nobody frees them.
 */
#include <cstdlib>
#include <string_view>

#include "platform/seams.h"

namespace pelmora {
namespace {

// A terminal: lines that fit in 80 columns (a Japanese character takes two).
constexpr std::string_view kEnglish =
    "Usage: pelmora [--help | --version | --check]\n"
    "\n"
    "ペルモラ, a quiz on Japanese sentences. Each start draws a sentence from\n"
    "default.dat in the program's folder, hides one of its characters behind\n"
    "\"○\" and asks which character is missing; then it tells whether the\n"
    "answer is right, shows the whole sentence and ends.\n"
    "\n"
    "With a display (DISPLAY or WAYLAND_DISPLAY set) the quiz opens windows;\n"
    "without one it plays in the terminal and reads the answer from standard\n"
    "input.\n"
    "\n"
    "  --help     show this help and end\n"
    "  --version  show the version and end\n"
    "  --check    look over the sentence file and tell what keeps a sentence\n"
    "             from being asked as written; end with status 0 when the\n"
    "             quiz can be played, 1 when it cannot\n"
    "\n"
    "To keep the report in a file: pelmora --check > report.txt\n"
    "Every other argument is ignored. The manual page pelmora(1) tells more\n"
    "about the sentence file.\n";

// Says the same as kEnglish, down to the exit statuses of --check; a changed option needs both
// texts changed.
constexpr std::string_view kJapanese =
    "使い方: pelmora [--help | --version | --check]\n"
    "\n"
    "ペルモラは日本語の文のクイズです。始めるたびに、プログラムのフォルダー\n"
    "にある default.dat から文を一つ選び、その一文字を「○」で隠して、\n"
    "抜けた文字を尋ねます。答えが合っているかを伝え、文の全体を見せて\n"
    "終わります。\n"
    "\n"
    "ディスプレイがあれば (DISPLAY か WAYLAND_DISPLAY があれば) ウィンドウで、\n"
    "なければ端末で遊び、答えを標準入力から読みます。\n"
    "\n"
    "  --help     この説明を見せて終わります\n"
    "  --version  版を見せて終わります\n"
    "  --check    文のファイルを調べ、文が書いたとおりに出題されない理由を\n"
    "             伝えます。出題できれば状態 0、できなければ 1 で終わります\n"
    "\n"
    "報告をファイルに残すには: pelmora --check > report.txt\n"
    "ほかの引数は無視します。文のファイルについては、マニュアル pelmora(1)\n"
    "に詳しく書いてあります。\n";

// The language of messages, as POSIX ranks the variables that name it.
bool ReadsJapanese() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first variable that is set and not empty decides alone, even against a later one:
    // LC_ALL=en_US.UTF-8 with LANG=ja_JP.UTF-8 gives English. An empty value counts as unset, so
    // the search goes on.
    if (value != nullptr && *value != '\0') return std::string_view(value).starts_with("ja");
  }
  // With none of the three set, the help is in English.
  return false;
}

}  // namespace

std::string_view HelpText() { return ReadsJapanese() ? kJapanese : kEnglish; }

// In Japanese whatever the locale, unlike HelpText, and in UTF-16.
std::u16string_view CheckAdvice() { return u"どこを直せばよいかは pelmora --check で調べられます。"; }

}  // namespace pelmora
