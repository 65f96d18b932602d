#include "app/file_check.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "puzzle/puzzle.h"
#include "sentences/sentence_file.h"
#include "sentences/sentence_rules.h"
#include "text/utf.h"
#include "text/visible_text.h"

namespace pelmora {
namespace {

constexpr std::uint64_t kWhole = std::numeric_limits<std::uint64_t>::max();

// Full-width ASCII (U+FF01 to U+FF5E) as ASCII and the ideographic space as
// a space: the forms an author may type without seeing the difference.
char16_t Narrow(char16_t c) {
  if (c >= 0xFF01 && c <= 0xFF5E) return static_cast<char16_t>(c - 0xFEE0);
  return c == 0x3000 ? u' ' : c;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// The name narrowed, without blanks, in ASCII lower case.
std::u16string Folded(std::u16string_view name) {
  std::u16string folded;
  for (const char16_t c : name) {
    const char16_t narrow = Narrow(c);
    if (IsBlank(narrow)) continue;
    folded.push_back(narrow >= u'A' && narrow <= u'Z' ? static_cast<char16_t>(narrow - u'A' + u'a') : narrow);
  }
  return folded;
}

// Edits (insertions, deletions, replacements) that turn a into b.
std::size_t Distance(std::u16string_view a, std::u16string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// A section name meant to be [Sentences]: a typing error or two away, or
// written in full-width letters.
bool MeantAsSentences(std::u16string_view name) {
  const std::u16string folded = Folded(name);
  return folded.size() < 16 && Distance(folded, u"sentences") <= 2;
}

// Whether the value of a limit reads as the number it spells.
bool ReadsAsWritten(std::string_view value, std::int32_t read) {
  if (value.starts_with('+')) value.remove_prefix(1);
  return value == std::to_string(read);
}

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

std::u16string ReasonText(const EncodingGuess& guess) {
  switch (guess.reason) {
    case EncodingReason::kByteOrderMark: return u"先頭にバイト順マーク (BOM) があるため";
    case EncodingReason::kIso2022JpEscapes: return u"ISO-2022-JP の切り替えの符号があり、8 ビットのバイトがないため";
    case EncodingReason::kValidUtf8: return u"ASCII 以外の文字がどれも UTF-8 として正しいため";
    case EncodingReason::kMostlyUtf8:
      return u"ほとんどが UTF-8 として正しいため。読めない " + DecimalText(static_cast<std::int64_t>(guess.invalid_bytes)) +
             u" バイトは「\uFFFD」になります";
    case EncodingReason::kEucJpKana: return u"どの文字も EUC-JP として正しく、かなが多いため";
    case EncodingReason::kDefault: break;
  }
  return u"ほかの文字コードだというはっきりした手がかりがないため、既定のとおり";
}

// What the file looks like besides the encoding it was read in.
std::u16string Suspicion(EncodingSuspicion suspicion, Encoding read_as) {
  const std::u16string read = u"ファイル全体を " + EncodingName(read_as) + u" として読んでいます。";
  switch (suspicion) {
    case EncodingSuspicion::kNoText:
      return u"値が 0 のバイトが多く、テキストのファイルではないようです。文はテキストエディターで書き、"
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

// A control or format character as the author can find it: its name, if it
// has a common one, and its code.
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

// The format characters of a text, each once, in the order they first come.
std::vector<char32_t> FormatCharacters(std::u16string_view text) {
  std::vector<char32_t> found;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = ReadCodePoint(text, i);
    if (IsFormatCharacter(c) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
  }
  return found;
}

// "目に見えない書式文字 " and the names of those of the text, or nothing when
// the text has none.
std::u16string FormatCharactersNamed(std::u16string_view text) {
  std::u16string names;
  for (const char32_t c : FormatCharacters(text)) names += (names.empty() ? u"目に見えない書式文字 " : u"、") + CharacterName(c);
  return names;
}

// Why none of a sentence's characters is hidden: each reason that holds for
// its candidates, all but the last character or the only one.
std::u16string NothingHidden(std::u16string_view drawn) {
  std::set<Unhidden> why;
  for (std::size_t i = 0; i < std::max<std::size_t>(drawn.size(), 2) - 1; ++i) why.insert(WhyNotHidden(drawn, i));
  std::vector<std::u16string_view> reasons;
  if (drawn.size() > 1) reasons.push_back(u"最後の文字");
  if (why.contains(Unhidden::kExcluded)) reasons.push_back(u"句読点と空白");
  if (why.contains(Unhidden::kFormat)) reasons.push_back(u"見えない書式文字");
  if (why.contains(Unhidden::kOutsideBmp)) reasons.push_back(u"𠮷や絵文字のように内部で 2 つに分けて表す文字");
  if (why.contains(Unhidden::kHiddenMark)) reasons.push_back(u"文の中の「○」");
  if (why.contains(Unhidden::kCombiningMark) || why.contains(Unhidden::kMarked)) {
    reasons.push_back(u"濁点などの結合文字とそれが付いた文字");
  }
  std::u16string text = u"隠せる文字がありません（";
  for (std::size_t i = 0; i < reasons.size(); ++i) text += (i > 0 ? u"、" : u"") + std::u16string(reasons[i]);
  return text + u"は隠しません）。";
}

// The entry numbers of the keys the check looks over, each with the line of
// its first key: 8 bytes for a number, where its key takes at least 4.
class EntryIndex {
 public:
  void Add(std::int32_t number, std::size_t line) { items_.push_back({number, static_cast<std::uint32_t>(line)}); }

  // Call once all are added, in line order: keeps the first line of each number.
  void Finish() {
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.number < b.number; });
    items_.erase(std::unique(items_.begin(), items_.end(),
                             [](const Item& a, const Item& b) { return a.number == b.number; }),
                 items_.end());
    items_.shrink_to_fit();
  }

  // The line of the first key of the number; 0 when no key has it.
  std::size_t FirstLine(std::int32_t number) const {
    const auto found = std::lower_bound(items_.begin(), items_.end(), number,
                                        [](const Item& item, std::int32_t n) { return item.number < n; });
    return found != items_.end() && found->number == number ? found->line : 0;
  }

 private:
  struct Item {
    std::int32_t number;
    std::uint32_t line;
  };
  std::vector<Item> items_;
};

// Goes over the file twice: once for what a line's findings depend on
// wherever it stands (the section, the limits, the entry numbers), then line
// by line, handing each finding on as soon as it is found.
class Checker {
 public:
  Checker(const ProfileFile& file, FindingSink& sink) : file_(file), text_(file.text()), sink_(sink) {}

  CheckVerdict Run() {
    const EncodingGuess& guess = file_.encoding_guess();
    for (const EncodingSuspicion suspicion : SuspectEncodings(file_.content(), guess)) {
      Add(0, FindingKind::kEncoding, Suspicion(suspicion, guess.encoding));
    }
    has_section_ = file_.ForEachKey(kSentencesSection, [](std::string_view, std::string_view) { return false; });
    if (!has_section_) {
      Add(0, FindingKind::kNoSection, u"[Sentences] の節がありません。文は [Sentences] の行のあとに S1=… のように書きます。");
    }
    Survey();
    ForEachLine(
        [&](std::size_t number, std::string_view line, std::optional<std::string_view> section) {
          const std::u16string text = Text(line);
          CheckBytes(number, line, text);
          CheckLine(number, line, text, section);
        },
        [&](std::size_t number, std::string_view name, std::string_view value) { CheckKey(number, name, value); });
    verdict_.can_play = has_section_ && limits_usable_ && verdict_.playable > 0;
    return verdict_;
  }

 private:
  struct Limit {
    std::size_t line = 0;
    std::optional<std::string_view> value;
  };
  struct Entry {
    std::int32_t number;
    std::size_t line;
    std::string_view name;
    std::string_view value;
  };

  // Calls on_line(number, line, section name) for each line, then, for a
  // key that the check looks over, on_key(number, name, value). Those are
  // the keys of the first [Sentences]; without one, which leaves nothing to
  // read, the keys meant for it all the same (those before any section and
  // those of a misspelt [Sentences]), so that one run shows all there is to fix.
  template <typename OnLine, typename OnKey>
  void ForEachLine(OnLine on_line, OnKey on_key) const {
    bool keys = !has_section_;
    bool sentences_seen = false;
    std::size_t number = 0;
    file_.ForEachLine([&](std::string_view line) {
      ++number;
      const std::optional<std::string_view> section = file_.SectionName(line);
      on_line(number, line, section);
      if (section) {
        keys = KeysFollow(*section, sentences_seen);
      } else if (keys) {
        const auto from = static_cast<std::size_t>(line.data() - text_.data());
        file_.ForEachKeyFrom(from, from + 1, [&](std::string_view name, std::string_view value) {
          on_key(number, name, value);
          return false;
        });
      }
      return true;
    });
  }

  bool KeysFollow(std::string_view section, bool& sentences_seen) const {
    if (!has_section_) return section.find(']') == std::string_view::npos && MeantAsSentences(Text(section));
    const bool sentences = ProfileFile::NamesMatch(section, kSentencesSection);
    const bool first = sentences && !sentences_seen;
    sentences_seen |= sentences;
    return first;
  }

  // The first of each limit, what they read as, and the entry numbers.
  void Survey() {
    Limit max_len;
    Limit max_entry_num;
    ForEachLine([](std::size_t, std::string_view, std::optional<std::string_view>) {},
                [&](std::size_t line, std::string_view name, std::string_view value) {
                  if (const std::int32_t number = EntryNumber(name)) {
                    index_.Add(number, line);
                  } else if (Limit* limit = ProfileFile::NamesMatch(name, kMaxLenKey)        ? &max_len
                                            : ProfileFile::NamesMatch(name, kMaxEntryNumKey) ? &max_entry_num
                                                                                             : nullptr;
                             limit != nullptr && limit->line == 0) {
                    *limit = {line, value};
                  }
                });
    index_.Finish();
    max_len_ = max_len;
    max_entry_num_ = max_entry_num;
    len_ = ProfileFile::IntValue(max_len.value, kDefaultLimit);
    last_ = ProfileFile::IntValue(max_entry_num.value, kDefaultLimit);
    limits_usable_ = !CheckLimit(kMaxLenKey, len_) && !CheckLimit(kMaxEntryNumKey, last_);
  }

  std::u16string Text(std::string_view part) const { return file_.Decode(part, kWhole); }

  void Add(std::size_t line, FindingKind kind, std::u16string message) { sink_.Add({line, kind, std::move(message)}); }

  // Bytes that the encoding cannot read decode as U+FFFD in the line's
  // `text`; UTF-16 was converted as a whole before it was split into lines.
  void CheckBytes(std::size_t number, std::string_view line, std::u16string_view text) {
    if (file_.encoding() == Encoding::kUtf16) return;
    std::size_t replaced = static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\uFFFD'));
    if (file_.encoding() == Encoding::kUtf8) {
      for (std::size_t at = 0; (at = line.find("\xEF\xBF\xBD", at)) != std::string_view::npos; at += 3) {
        --replaced;  // a U+FFFD written as such
      }
    }
    if (replaced > 0) {
      Add(number, FindingKind::kUnreadableBytes,
          EncodingName(file_.encoding()) + u" として読めないバイトがあります。読めない所は「\uFFFD」になります。");
    }
  }

  // Section headers, and lines that are meant as keys but are none.
  void CheckLine(std::size_t number, std::string_view line, const std::u16string& text,
                 std::optional<std::string_view> section) {
    CheckControlBlanks(number, line, section);
    if (line.starts_with('[') && !section) {
      Add(number, FindingKind::kUnclosedHeader,
          u"「" + text + u"」は「]」で閉じていないため節の見出しになりません。前の節がこの行のあとも続きます。");
      return;
    }
    if (section) {
      any_section_ = true;
      const std::string_view name = *section;
      const bool sentences = ProfileFile::NamesMatch(name, kSentencesSection);
      if (sentences && first_section_ != 0) {
        Add(number, FindingKind::kSecondSection, u"2 つ目の [Sentences] は読まれません。読まれるのは " +
                                                     DecimalText(first_section_) + u" 行目の最初の [Sentences] だけです。");
      } else if (sentences) {
        first_section_ = number;
      } else if (name.find(']') != std::string_view::npos) {
        Add(number, FindingKind::kHeaderToLastBracket,
            u"見出しは行の最後の「]」までなので、節の名前は「" + Text(name) + u"」になります。節の名前のあとの「]」は一つにしてください。");
      } else if (const std::u16string meant = Text(name); MeantAsSentences(meant)) {
        Add(number, FindingKind::kMisspeltSection,
            u"[" + meant + u"] は [Sentences] ではないため読まれません。[Sentences] と書いてください。");
      }
      return;
    }
    if (text.starts_with(u'\uFF3B')) {  // ［
      Add(number, FindingKind::kFullWidthBracket,
          u"全角の「［」で始まる行は節の見出しになりません。半角で [Sentences] と書いてください。");
      return;
    }
    const bool is_key = line.find('=') != std::string_view::npos;
    // Inside the section a line without "=" is a key, which CheckKey sees.
    if (!is_key && text.find(u'\uFF1D') != std::u16string::npos && !any_section_) {
      Add(number, FindingKind::kFullWidthEquals, u"全角の「＝」はキーと値の区切りになりません。半角の「=」にしてください。");
    } else if (is_key && !any_section_ && LooksLikeEntry(Text(ProfileFile::Trim(line.substr(0, line.find('=')))))) {
      Add(number, FindingKind::kKeyBeforeSection, u"[Sentences] より前にあるキーは読まれません。");
    }
  }

  // Control characters that the reader skips as blanks (^Z, VT, FF) around
  // a name, a value or a header's name, the line's leading blanks included.
  void CheckControlBlanks(std::size_t number, std::string_view line, std::optional<std::string_view> section) {
    const char* start = line.data();
    while (start > text_.data() && ProfileFile::IsBlank(start[-1])) --start;
    const char* const end = line.data() + line.size();
    // What the reader keeps of the line; a header's text after its "]" is
    // ignored rather than skipped.
    std::vector<std::string_view> kept;
    if (section) {
      const char* close = section->data() + section->size();
      while (*close != ']') ++close;
      kept = {*section, std::string_view(close, end - close)};
    } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
      kept = {ProfileFile::Trim(line.substr(0, equals)), ProfileFile::Trim(line.substr(equals + 1))};
    } else {
      kept = {ProfileFile::Trim(line)};
    }
    std::u16string skipped;
    for (const char* p = start; p < end; ++p) {
      if (*p == ' ' || *p == '\t' || !ProfileFile::IsBlank(*p)) continue;
      const bool inside = std::any_of(kept.begin(), kept.end(), [&](std::string_view part) {
        return p >= part.data() && p < part.data() + part.size();
      });
      if (!inside && skipped.find(static_cast<char16_t>(*p)) == std::u16string::npos) skipped += static_cast<char16_t>(*p);
    }
    if (!skipped.empty()) {
      Add(number, FindingKind::kControlBlanks, u"名前や値の前後の制御文字 (" + VisibleText(skipped) +
                                                   u") は空白として読み飛ばされます。要らなければ消してください。");
    }
  }

  static bool LooksLikeEntry(std::u16string_view name) {
    const std::u16string folded = Folded(name);
    return folded.size() >= 2 && folded[0] == u's' &&
           std::all_of(folded.begin() + 1, folded.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
  }

  // Why a key that looks like an entry is not read as one; nullopt when it
  // does not look like one, or is one written with leading zeros, which
  // needs the other entries' numbers to be answered.
  static std::optional<std::u16string> NotAnEntry(std::u16string_view name) {
    const std::u16string quoted = u"キー「" + std::u16string(name) + u"」";
    if (const std::u16string formats = FormatCharactersNamed(name); !formats.empty()) {
      std::u16string bare(name);
      std::erase_if(bare, [](char16_t c) { return IsFormatCharacter(c); });
      if (!LooksLikeEntry(bare)) return std::nullopt;
      return quoted + u"は" + formats + u" を含むため読まれません。消してください。";
    }
    if (name.find(u'\uFF1D') != std::u16string_view::npos && LooksLikeEntry(name.substr(0, name.find(u'\uFF1D')))) {
      return u"全角の「＝」はキーと値の区切りになりません。半角の「=」にしてください。";
    }
    if (!LooksLikeEntry(name)) return std::nullopt;
    // Folded, the digits are ASCII.
    const EntryDigitsRead digits = ReadEntryDigits(EncodeUtf8(Folded(name).substr(1)));
    if (digits.kind == EntryDigits::kZero) return quoted + u"は出題されません。番号は 1 から始めてください。";
    if (digits.kind == EntryDigits::kTooLarge) {
      return quoted + u"は番号が大きすぎるため読まれません（" + DecimalText(kLargestEntryNumber) + u" まで）。";
    }
    const std::u16string entry = u"S" + DecimalText(digits.number);
    if (std::any_of(name.begin(), name.end(), [](char16_t c) { return Narrow(c) != c; })) {
      return quoted + u"は全角の文字を含むため読まれません。半角で " + entry + u" と書いてください。";
    }
    if (std::any_of(name.begin(), name.end(), IsBlank)) {
      return quoted + u"は空白を含むため読まれません。" + entry + u" と書いてください。";
    }
    return std::nullopt;  // leading zeros alone: see ZeroPaddedNumber
  }

  // The number of a key written as S01: leading zeros and nothing else that
  // keeps it from being an entry.
  static std::optional<std::int32_t> ZeroPaddedNumber(std::string_view name) {
    if (name.empty() || (name[0] != 'S' && name[0] != 's')) return std::nullopt;
    const EntryDigitsRead digits = ReadEntryDigits(name.substr(1));
    if (digits.kind != EntryDigits::kLeadingZero) return std::nullopt;
    return digits.number;
  }

  bool Taken(std::int32_t number) const { return index_.FirstLine(number) != 0 || advised_.contains(number); }

  // A key such as S01, which a draw never reads as S1. Taking the zeros away
  // is the fix unless S1 is there already: then the next number that no
  // entry has, and no earlier advice gave away.
  void AdviseLeadingZero(const Entry& key) {
    // Past the findings a report shows, only their number counts: the
    // numbers given away stay few, and so does the search for a free one.
    if (!sink_.Wants(FindingKind::kLeadingZero)) return Add(key.line, FindingKind::kLeadingZero, {});
    const std::u16string quoted = u"キー「" + Text(key.name) + u"」";
    const std::u16string entry = u"S" + DecimalText(key.number);
    if (!Taken(key.number)) {
      advised_.insert(key.number);
      Add(key.line, FindingKind::kLeadingZero,
          quoted + u"は " + entry + u" としては読まれません。先頭の 0 を取って " + entry + u" と書いてください。");
      return;
    }
    std::int64_t free = key.number;
    do {
      free = free < kLargestEntryNumber ? free + 1 : 1;
    } while (Taken(static_cast<std::int32_t>(free)));
    advised_.insert(static_cast<std::int32_t>(free));
    Add(key.line, FindingKind::kLeadingZero,
        quoted + u"は " + entry + u" としては読まれません。" + entry + u" はもうあるため、空いている番号で S" +
            DecimalText(free) + u" と書いてください。");
  }

  // A key of the section that a draw reads, or of one meant as it.
  void CheckKey(std::size_t line, std::string_view name, std::string_view value) {
    if (const std::int32_t number = EntryNumber(name)) {
      const std::size_t first = index_.FirstLine(number);
      if (first != line) {
        Add(line, FindingKind::kRepeatedEntry,
            Text(name) + u" は " + DecimalText(first) + u" 行目にもあります。読まれるのは最初のものだけです。");
      } else if (limits_usable_) {
        CheckEntry({number, line, name, value});
      }
    } else if (ProfileFile::NamesMatch(name, kMaxLenKey) || ProfileFile::NamesMatch(name, kMaxEntryNumKey)) {
      const bool is_len = ProfileFile::NamesMatch(name, kMaxLenKey);
      const Limit& limit = is_len ? max_len_ : max_entry_num_;
      if (limit.line != line) {
        Add(line, FindingKind::kRepeatedLimit, u"2 つ目の " + Text(name) + u" は読まれません。読まれるのは " +
                                                   DecimalText(limit.line) + u" 行目の最初のものだけです。");
      } else {
        ReportLimit(is_len ? kMaxLenKey : kMaxEntryNumKey, limit, is_len ? len_ : last_);
      }
    } else if (const std::optional<std::int32_t> padded = ZeroPaddedNumber(name)) {
      AdviseLeadingZero({*padded, line, name, value});
    } else if (std::optional<std::u16string> why = NotAnEntry(Text(name))) {
      Add(line, FindingKind::kNotAnEntry, *std::move(why));
    }
  }

  void ReportLimit(std::string_view key, const Limit& limit, std::int32_t value) {
    if (limit.value && !limit.value->empty() && !ReadsAsWritten(*limit.value, value)) {
      Add(limit.line, FindingKind::kMisreadLimit, DecodeUtf8(key) + u"=" + Text(*limit.value) + u" は " +
                                                      DecimalText(value) + u" と読まれます。半角の数字だけで書いてください。");
    }
    if (const std::optional<NegativeLimit> negative = CheckLimit(key, value)) {
      Add(limit.line, FindingKind::kNegativeLimit, Describe(*negative));
    }
  }

  void CheckEntry(const Entry& entry) {
    const std::u16string name = Text(entry.name);
    if (entry.number > LastReachableEntry(last_)) {
      Add(entry.line, FindingKind::kBeyondMaxEntryNum,
          name + u" は MaxEntryNum (" + DecimalText(last_) + u") より大きい番号のため出題されません。"
                 u"出題するには MaxEntryNum を " + DecimalText(entry.number) + u" 以上にしてください。");
      return;
    }
    std::u16string whole = Text(entry.value);
    whole.resize(std::min(whole.size(), whole.find(u'\0')));
    const std::u16string drawn = DrawnSentence(file_, entry.value, len_);
    if (drawn.size() < whole.size()) {
      const std::size_t bytes =
          file_.encoding() == Encoding::kUtf16 ? 2 * DecodeUtf8(entry.value).size() : entry.value.size();
      const std::u16string left = drawn.empty() ? u"何も残りません。" : u"「" + drawn + u"」までしか出題されません。";
      Add(entry.line, FindingKind::kCutByMaxLen,
          name + u" は MaxLen (" + DecimalText(len_) + u") で切られ、" + left + u"全文を出題するには MaxLen を " +
              DecimalText(static_cast<std::int64_t>(bytes)) + u" 以上にしてください。");
    }
    std::u16string controls;
    for (const char16_t c : whole) {
      if (IsControlCharacter(c) && controls.find(c) == std::u16string::npos) controls += c;
    }
    if (!controls.empty()) {
      std::u16string names;
      for (const char16_t c : controls) names += (names.empty() ? u"" : u"、") + CharacterName(c);
      Add(entry.line, FindingKind::kControlCharacters,
          name + u" には制御文字 " + names + u" があります。" +
              (controls == u"\t" ? u"空白に置き換えるか、消してください。" : u"消してください。"));
    }
    if (const std::u16string formats = FormatCharactersNamed(whole); !formats.empty()) {
      Add(entry.line, FindingKind::kFormatCharacters,
          name + u" には" + formats + u" があります。文字を隠したり並べ替えて見せたりするので、消してください。");
    }
    if (drawn.find(kHiddenMark) != std::u16string::npos) {
      Add(entry.line, FindingKind::kHiddenMark,
          name + u" の「○」は隠した文字の印と同じため隠しません。答えと紛らわしいので、ほかの記号にしてください。");
    }
    // A sentence that MaxLen cuts to nothing was reported above.
    const SentenceUse use = JudgeSentence(drawn);
    if (whole.empty()) {
      Add(entry.line, FindingKind::kEmpty, name + u" は空です。");
    } else if (use == SentenceUse::kNothingToHide) {
      Add(entry.line, FindingKind::kNothingToHide, name + u" には" + NothingHidden(drawn));
    }
    if (use == SentenceUse::kPlayable) ++verdict_.playable;
  }

  const ProfileFile& file_;
  std::string_view text_;
  FindingSink& sink_;
  bool has_section_ = false;
  // From the survey.
  EntryIndex index_;
  Limit max_len_;
  Limit max_entry_num_;
  std::int32_t len_ = kDefaultLimit;
  std::int32_t last_ = kDefaultLimit;
  bool limits_usable_ = true;
  // From the lines so far.
  std::size_t first_section_ = 0;  // the line of the first [Sentences]
  bool any_section_ = false;
  std::set<std::int32_t> advised_;  // numbers that advice on leading zeros gave away
  CheckVerdict verdict_;
};

}  // namespace

std::u16string DescribeEncoding(const EncodingGuess& guess) {
  return EncodingName(guess.encoding) + u" として読みました（" + ReasonText(guess) + u"）。";
}

CheckVerdict CheckSentenceFile(const ProfileFile& file, FindingSink& sink) { return Checker(file, sink).Run(); }

}  // namespace pelmora
