/*
 * Keeps the help in English and Japanese and picks one by the user's Windows settings each time it
 * is asked for. The advice about --check is a separate text, in Japanese whatever those settings
 * are. Both functions return views of string literals, so callers have nothing to free and the
 * views stay valid.
 */
#include <windows.h>

#include <string_view>

#include "platform/seams.h"

namespace pelmora {
namespace {

// A message box wraps the lines of a paragraph itself and expands tabs.
constexpr std::string_view kEnglish =
    "Usage: pelmora [--help | --version | --check]\n"
    "\n"
    "ペルモラ, a quiz on Japanese sentences. Each start draws a sentence from default.dat in the "
    "program's folder, hides one of its characters behind \"○\" and asks which character is missing; "
    "then it tells whether the answer is right, shows the whole sentence and ends.\n"
    "\n"
    "--help, -h, /?\tshow this help and end\n"
    "--version\tshow the version and end\n"
    "--check\tlook over the sentence file and tell what keeps a sentence from being asked as written "
    "(in the command prompt it was started from)\n"
    "\n"
    "To keep the report in a file, in a command prompt: start /wait pelmora --check > report.txt\n"
    "(written in the command prompt's code page, as type, more and findstr read it; a character that code page "
    "cannot hold is written as \"?\"; where it has no Japanese, in UTF-8, which Notepad reads)\n"
    "Every other argument is ignored. readme.txt beside pelmora.exe tells more about the sentence file.\n";

// Makes the same points in the same order as kEnglish, so a change to an option has to be made in
// both. Adjacent literals join with nothing between them: only a written \n ends a line.
constexpr std::string_view kJapanese =
    "使い方: pelmora [--help | --version | --check]\n"
    "\n"
    "ペルモラは日本語の文のクイズです。始めるたびに、プログラムのフォルダーにある default.dat から"
    "文を一つ選び、その一文字を「○」で隠して、抜けた文字を尋ねます。答えが合っているかを伝え、"
    "文の全体を見せて終わります。\n"
    "\n"
    "--help, -h, /?\tこの説明を見せて終わります\n"
    "--version\t版を見せて終わります\n"
    "--check\t文のファイルを調べ、文が書いたとおりに出題されない理由を伝えます"
    "（始めたコマンド プロンプトに）\n"
    "\n"
    "報告をファイルに残すには、コマンド プロンプトで: start /wait pelmora --check > report.txt\n"
    "（コマンド プロンプトのコード ページで書くので、type、more、findstr でそのまま読めます。"
    "そのコード ページにない文字は「?」になります。日本語のないコード ページでは UTF-8 で書きます）\n"
    "ほかの引数は無視します。文のファイルについては、pelmora.exe の横の readme.txt に詳しく書いてあります。\n";

}  // namespace

// Japanese for a user who sees Windows in Japanese or who has chosen Japan's
// formats (a Japanese learner's machine may show Windows in English).
std::string_view HelpText() {
  // PRIMARYLANGID drops the sublanguage bits, leaving the low ten: 0x0411 becomes 0x11, which is
  // LANG_JAPANESE. The first call gives the display language, the second the formats.
  const bool japanese = PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE ||
                        PRIMARYLANGID(::GetUserDefaultLangID()) == LANG_JAPANESE;
  return japanese ? kJapanese : kEnglish;
}

std::u16string_view CheckAdvice() { return u"どこを直せばよいかは pelmora --check で調べられます。"; }

}  // namespace pelmora
