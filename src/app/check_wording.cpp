/*
 * Turns what the sentence file check has found out into the Japanese text of its messages. The
 * Checker in file_check.cpp passes in readings and characters already worked out and hands the
 * result to its sink, so nothing here reads the file or keeps state between calls. Some functions
 * return whole sentences, others only a phrase that the caller or a neighbouring function builds
 * into one, so a full stop added or dropped here shows up in the middle of a message. An empty
 * string from the wording of limits or of format characters means there is nothing to report.
 */
#include "app/check_wording.h"

#include <algorithm>
#include <set>
#include <vector>

#include "puzzle/puzzle.h"
#include "text/utf.h"
#include "text/visible_text.h"

namespace pelmora {
namespace {

// Each reason is a clause without a full stop, because DescribeEncoding puts it in brackets and
// ends the sentence after them.
std::u16string ReasonText(const EncodingGuess& guess) {
  switch (guess.reason) {
    case EncodingReason::kByteOrderMark: return u"先頭にバイト順マーク (BOM) があるため";
    case EncodingReason::kIso2022JpEscapes: return u"ISO-2022-JP の切り替えの符号があり、8 ビットのバイトがないため";
    case EncodingReason::kValidUtf8: return u"ASCII 以外の文字がどれも UTF-8 として正しいため";
    case EncodingReason::kMostlyUtf8:
      return u"ほとんどが UTF-8 として正しいため。読めない " + DecimalText(static_cast<std::int64_t>(guess.invalid_bytes)) +
             u" バイトは「\uFFFD」になります";
    case EncodingReason::kEucJpKana: return u"どの文字も EUC-JP として正しく、かなが多いため";
    case EncodingReason::kTwoByteUtf8Only:
      return u"UTF-8 としても正しいものの、かなや漢字の UTF-8 がなく、半角カナのコードページ 932 とも読めるため、"
             u"この形式の既定のとおり";
    // Leaves the switch for the return below, which a value outside the enumeration would reach
    // too.
    case EncodingReason::kDefault: break;
  }
  return u"ほかの文字コードだというはっきりした手がかりがないため、既定のとおり";
}

// The format characters of a text, each once, in the order they first come.
std::vector<char32_t> FormatCharacters(std::u16string_view text) {
  std::vector<char32_t> found;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = ReadCodePoint(text, i);
    // A linear search in the vector keeps the order of first appearance, which a set would lose.
    if (IsFormatCharacter(c) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
  }
  return found;
}

}  // namespace

std::u16string EncodingName(Encoding encoding) {
  switch (encoding) {
    case Encoding::kCp932: return u"コードページ 932 (Shift_JIS)";
    case Encoding::kUtf8: return u"UTF-8";
    case Encoding::kUtf16: return u"UTF-16";
    case Encoding::kEucJp: return u"EUC-JP";
    case Encoding::kIso2022Jp: return u"ISO-2022-JP";
  }
  return u"?";
}

std::u16string DescribeEncoding(const EncodingGuess& guess) {
  return EncodingName(guess.encoding) + u" として読みました（" + ReasonText(guess) + u"）。";
}

std::u16string Suspicion(EncodingSuspicion suspicion, Encoding read_as) {
  // A complete sentence, so a case can put it after a clause ending in "、" and follow it with
  // advice, or end on it.
  const std::u16string read = u"ファイル全体を " + EncodingName(read_as) + u" として読んでいます。";
  switch (suspicion) {
    case EncodingSuspicion::kNoText:
      return u"値が 0 のバイトや制御文字が多く、テキストのファイルではないようです。文はテキストエディターで書き、"
             u"UTF-8 か Shift_JIS で保存してください。";
    case EncodingSuspicion::kUtf16WithoutMark:
      return u"UTF-16 のようですが、バイト順マーク (BOM) がないため、" + read +
             u"BOM 付きの UTF-16 か、UTF-8 で保存し直してください。";
    case EncodingSuspicion::kUtf8Lines:
      return u"UTF-8 で書かれた行がまじっているようですが、" + read + u"全体を一つの文字コードで保存し直してください。";
    case EncodingSuspicion::kEucJp:
      return u"EUC-JP のようですが、手がかりが少ないため、" + read + u"UTF-8 で保存し直せば確かです。";
    case EncodingSuspicion::kIso2022Jp:
      return u"ISO-2022-JP の切り替えの符号がありますが、8 ビットのバイトもあるため、" + read;
  }
  return read;
}

// Each name ends in a blank that parts it from the bracketed code; a character without a name here
// gives the brackets alone.
std::u16string CharacterName(char32_t c) {
  std::u16string name;
  switch (c) {
    case 0x07: name = u"ベル "; break;
    case 0x08: name = u"後退 "; break;
    case 0x09: name = u"タブ "; break;
    case 0x0A: name = u"改行 "; break;
    case 0x0B: name = u"垂直タブ "; break;
    case 0x0C: name = u"改ページ "; break;
    case 0x0D: name = u"復帰 "; break;
    case 0x1A: name = u"ファイル終端 "; break;
    case 0x1B: name = u"エスケープ "; break;
    case 0x7F: name = u"削除 "; break;
    case 0x00AD: name = u"ソフトハイフン "; break;
    case 0x200B: name = u"ゼロ幅スペース "; break;
    case 0x200C: name = u"ゼロ幅非接合子 "; break;
    case 0x200D: name = u"ゼロ幅接合子 "; break;
    case 0x200E: name = u"左から右への記号 "; break;
    case 0x200F: name = u"右から左への記号 "; break;
    case 0x2028: name = u"行区切り "; break;
    case 0x2029: name = u"段落区切り "; break;
    case 0x202A: name = u"左から右への埋め込み "; break;
    case 0x202B: name = u"右から左への埋め込み "; break;
    case 0x202C: name = u"方向の書式の終わり "; break;
    case 0x202D: name = u"左から右への上書き "; break;
    case 0x202E: name = u"右から左への上書き "; break;
    case 0x2060: name = u"単語結合子 "; break;
    case 0x2066: name = u"左から右への分離 "; break;
    case 0x2067: name = u"右から左への分離 "; break;
    case 0x2068: name = u"最初の強い文字による分離 "; break;
    case 0x2069: name = u"方向の分離の終わり "; break;
    case 0xFEFF: name = u"ゼロ幅ノーブレークスペース (BOM) "; break;
    default: break;
  }
  return name + u"(" + CodePointText(c) + u")";
}

std::u16string FormatCharactersNamed(std::u16string_view text) {
  std::u16string names;
  // CharacterName always returns at least the brackets, so `names` is empty only at the first
  // character: that one gets the heading, the later ones the "、".
  for (const char32_t c : FormatCharacters(text)) names += (names.empty() ? u"目に見えない書式文字 " : u"、") + CharacterName(c);
  return names;
}

std::u16string NothingHidden(std::u16string_view drawn) {
  const std::vector<Unhidden> each = WhyNotHidden(drawn);
  // The candidates: every character but the last, or the only one.
  const std::set<Unhidden> why(each.begin(), each.end() - (each.size() > 1 ? 1 : 0));
  std::vector<std::u16string_view> reasons;
  if (drawn.size() > 1) reasons.push_back(u"最後の文字");
  // The order of these tests, not that of the set, is the order of the reasons in the message.
  if (why.contains(Unhidden::kExcluded)) reasons.push_back(u"句読点と空白");
  if (why.contains(Unhidden::kFormat)) reasons.push_back(u"見えない書式文字");
  if (why.contains(Unhidden::kOutsideBmp)) reasons.push_back(u"𠮷や絵文字のように内部で 2 つに分けて表す文字");
  if (why.contains(Unhidden::kHiddenMark)) reasons.push_back(u"文の中の「○」");
  if (why.contains(Unhidden::kCombiningMark)) reasons.push_back(u"付く文字のない濁点などの結合文字");
  if (why.contains(Unhidden::kInCluster)) {
    reasons.push_back(u"か\u309A、ｶﾞ、✋🏽、🇯🇵のように 2 つ以上の符号が合わさって 1 文字に見える文字");
  }
  std::u16string text = u"隠せる文字がありません（";
  for (std::size_t i = 0; i < reasons.size(); ++i) text += (i > 0 ? u"、" : u"") + std::u16string(reasons[i]);
  return text + u"は隠しません）。";
}

std::u16string MisreadNumber(std::u16string_view key_and_value, const NumberReading& reading,
                             std::u16string_view rest) {
  const bool prefixed = !reading.prefix.empty();
  // In a reading that was cut, the rest is not reported as junk; the sentence on the length limit
  // covers it.
  const bool junk = !reading.rest.empty() && !reading.cut;
  const bool no_number = reading.digits.empty() && !prefixed;
  // A value without digits is not enough by itself to be reported; one of these four conditions
  // must hold as well.
  if (reading.absent || !(prefixed || junk || reading.cut || reading.wrapped)) return {};
  std::u16string text = std::u16string(key_and_value) + u" は " + DecimalText(reading.number) + u" と読まれます。";
  if (reading.cut) {
    text += u"数は最初の " + DecimalText(static_cast<std::int64_t>(NumberReading::kNumberCharacters)) +
            u" 文字までしか読まれません。";
  }
  if (prefixed) {
    const std::u16string kind = reading.base == 16 ? u"16" : reading.base == 8 ? u"8" : u"2";
    text += u"「" + DecodeUtf8(reading.prefix) + u"」で始まる数は " + kind + u" 進数です。";
  }
  // Comes before the junk test so that a value with no number at all, such as "abc", is said to be
  // 0 rather than to have text after a number.
  if (no_number) {
    text += u"数字で始まらない値は 0 です。";
  } else if (junk) {
    // Quotes the decoded `rest`, since `reading.rest` still holds bytes in the file's encoding.
    text += u"数のあとの「" + std::u16string(rest) + u"」は読まれません。";
  }
  if (reading.wrapped) {
    // For example, 4294967297 is 2 to the 32nd plus 1 and leaves 1.
    text += u"-2147483648 から 2147483647 までに収まらない数は、2 の 32 乗で割った余りになります。";
  }
  // The narrow advice is given only when its fault is the sole one; any mix, a prefix or junk gets
  // the general advice below.
  if (reading.wrapped && !prefixed && !junk && !reading.cut) return text + u"2147483647 以下の数にしてください。";
  if (reading.cut && !prefixed && !junk) return text + u"先頭の 0 や空白を減らしてください。";
  return text + u"半角の 10 進数の数字だけで書いてください。";
}

std::u16string UndefinedCodes(std::string_view line, const std::vector<std::size_t>& at) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::vector<std::u16string> codes;
  for (const std::size_t i : at) {
    std::u16string code;
    // The bound on the line's size gives a code at the very last byte as one byte instead of
    // reading past the end.
    for (std::size_t j = i; j < std::min(i + 2, line.size()); ++j) {
      // Where char is signed, a byte such as 0x81 would be negative and so would the index into
      // kHex. As unsigned, 0x81 gives 8 and 1, and with 0xAD after it the code reads "81 AD".
      const auto b = static_cast<unsigned char>(line[j]);
      if (!code.empty()) code += u' ';
      code += static_cast<char16_t>(kHex[b >> 4]);
      code += static_cast<char16_t>(kHex[b & 0xF]);
    }
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  }
  std::u16string text;
  for (const std::u16string& code : codes) text += (text.empty() ? u"" : u"、") + code;
  return text;
}

}  // namespace pelmora
