#include "app/file_check.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "app/check_wording.h"
#include "app/name_guess.h"
#include "puzzle/puzzle.h"
#include "sentences/sentence_file.h"
#include "sentences/sentence_rules.h"
#include "text/cp932.h"
#include "text/utf.h"
#include "text/visible_text.h"

namespace pelmora {
namespace {

constexpr std::uint64_t kWhole = std::numeric_limits<std::uint64_t>::max();

// Goes over the file once, line by line, handing each finding on as soon as
// it is found. What a line's findings depend on wherever it stands (the
// section, the limits, which numbers have an entry) comes from the quiz's
// own index of the file; a file without [Sentences] leaves that index empty,
// and the keys meant for the section are gathered into one of their own first.
class Checker {
 public:
  Checker(const ProfileFile& file, const SentenceIndex& index, FindingSink& sink)
      : file_(file), text_(file.text()), sink_(&sink), has_section_(index.has_section()), index_(&index) {}

  CheckVerdict Run() {
    const EncodingGuess& guess = file_.encoding_guess();
    const std::vector<EncodingSuspicion> suspicions = SuspectEncodings(file_.content(), guess);
    if (std::find(suspicions.begin(), suspicions.end(), EncodingSuspicion::kNoText) != suspicions.end()) {
      // That one finding says it all: the rest would be a finding for
      // nearly every line of bytes. The verdict is still the quiz's.
      Add(0, FindingKind::kEncoding, Suspicion(EncodingSuspicion::kNoText, guess.encoding));
      sink_ = &unheard_;
    }
    for (const EncodingSuspicion suspicion : suspicions) Add(0, FindingKind::kEncoding, Suspicion(suspicion, guess.encoding));
    if (!has_section_) {
      Add(0, FindingKind::kNoSection, u"[Sentences] の節がありません。文は [Sentences] の行のあとに S1=… のように書きます。");
      GatherMeantKeys();
    }
    len_ = index_->max_len();
    last_ = index_->max_entry_num();
    limits_usable_ = !CheckLimit(kMaxLenKey, len_) && !CheckLimit(kMaxEntryNumKey, last_);
    // As the quiz says it when it finds nothing to draw.
    if (const std::int32_t last = LastReachableEntry(last_); has_section_ && limits_usable_ && !index_->HasEntryUpTo(last)) {
      const std::u16string entries = last == 1 ? u"S1 の文" : u"S1 から S" + DecimalText(last) + u" までの文";
      Add(0, FindingKind::kNoEntries, u"[Sentences] には、" + entries + u"がありません。");
    }
    // Only a number with a second key sends the check back to an earlier line.
    const bool repeats = !index_->in_order() && index_->entry_count() > 0;
    ForEachLine(
        [&](std::size_t number, std::string_view line, std::optional<std::string_view> section) {
          if (repeats) MarkLine(number, line);
          const std::u16string text = Text(line);
          CheckBytes(number, line, text);
          CheckLine(number, line, text, section);
        },
        [&](std::size_t number, const KeyLine& key) { CheckKey(number, key.name, key.value); });
    verdict_.can_play = has_section_ && limits_usable_ && verdict_.playable > 0;
    return verdict_;
  }

 private:
  struct Entry {
    std::int32_t number;
    std::size_t line;
    std::string_view name;
    std::string_view value;
  };
  // A line that the check can read on from: its number, and where its text
  // starts (the file's text is well under 4 GiB).
  struct LineMark {
    std::uint32_t number;
    std::uint32_t offset;
  };
  // How far apart the marks are: the most lines read again to find the line
  // of a key, for a few findings, against a few hundred KB for the marks of
  // a file of millions of lines.
  static constexpr std::size_t kLinesPerMark = 256;

  // Calls on_line(number, line, section name) for each line, then, for a
  // key that the check looks over, on_key(number, key). Those are the keys
  // of the first [Sentences]; without one, which leaves nothing to read, the
  // keys meant for it all the same (those before any section and those of a
  // misspelt [Sentences]), so that one run shows all there is to fix.
  template <typename OnLine, typename OnKey>
  void ForEachLine(OnLine on_line, OnKey on_key) const {
    bool keys = !has_section_;
    bool sentences_seen = false;
    file_.ForEachLine([&](std::size_t number, std::string_view line) {
      const std::optional<std::string_view> section = file_.SectionName(line);
      on_line(number, line, section);
      if (section) {
        keys = KeysFollow(*section, sentences_seen);
      } else if (const std::optional<KeyLine> key = keys ? ProfileFile::ParseKey(line) : std::nullopt) {
        on_key(number, *key);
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

  // The keys meant for the missing [Sentences], indexed as the quiz would
  // index them there: the one time the check reads the file twice.
  void GatherMeantKeys() {
    std::vector<SentenceIndex::Key> entries;
    std::optional<std::string_view> max_len;
    std::optional<std::string_view> max_entry_num;
    ForEachLine([](std::size_t, std::string_view, std::optional<std::string_view>) {},
                [&](std::size_t, const KeyLine& key) {
                  if (const std::int32_t number = EntryNumber(key.name)) {
                    entries.push_back({number, Offset(key.name)});
                  } else if (!max_len && ProfileFile::NamesMatch(key.name, kMaxLenKey)) {
                    max_len = key.value;
                  } else if (!max_entry_num && ProfileFile::NamesMatch(key.name, kMaxEntryNumKey)) {
                    max_entry_num = key.value;
                  }
                });
    meant_.emplace(file_, std::move(entries), max_len, max_entry_num);
    index_ = &*meant_;
  }

  std::uint32_t Offset(std::string_view part) const { return static_cast<std::uint32_t>(part.data() - text_.data()); }

  void MarkLine(std::size_t number, std::string_view line) {
    if (!line.empty() && (marks_.empty() || number >= marks_.back().number + kLinesPerMark)) {
      marks_.push_back({static_cast<std::uint32_t>(number), Offset(line)});
    }
  }

  // The number of a line already passed, whose text (after its blanks) starts at `offset`.
  std::size_t LineAt(std::size_t offset) const {
    const auto after = std::upper_bound(marks_.begin(), marks_.end(), offset,
                                        [](std::size_t at, const LineMark& mark) { return at < mark.offset; });
    const LineMark& mark = *std::prev(after);
    std::size_t found = 0;
    file_.ForEachLineFrom(mark.offset, mark.number, [&](std::size_t number, std::string_view line) {
      if (Offset(line) < offset) return true;
      found = number;
      return false;
    });
    return found;
  }

  std::u16string Text(std::string_view part) const { return file_.Decode(part, kWhole); }

  void Add(std::size_t line, FindingKind kind, std::u16string message) { sink_->Add({line, kind, std::move(message)}); }

  // Bytes that the encoding cannot read: in code page 932 the undefined
  // codes, which decode as "・", and in the others U+FFFD in the line's
  // `text`; UTF-16 was converted as a whole before it was split into lines.
  void CheckBytes(std::size_t number, std::string_view line, std::u16string_view text) {
    if (file_.encoding() == Encoding::kCp932) {
      if (text.find(u'\u30FB') == std::u16string_view::npos) return;  // as in most lines
      if (const std::vector<std::size_t> at = UndefinedCp932Codes(line); !at.empty()) {
        Add(number, FindingKind::kUndefinedCodes,
            u"コードページ 932 に文字のない符号 " + UndefinedCodes(line, at) +
                u" は「・」として読まれます。その文字を書き直してください。");
      }
      return;
    }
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
    // A line without "=" is a key, which CheckKey sees, inside the section
    // and, in a file without one, before any section.
    if (!is_key && text.find(u'\uFF1D') != std::u16string::npos && !any_section_ && has_section_) {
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

  bool Taken(std::int32_t number) const { return index_->FirstKeyOffset(number) || advised_.contains(number); }

  // A key such as S01, which a draw never reads as S1. Taking the zeros away
  // is the fix unless S1 is there already: then the next number that no
  // entry has, and no earlier advice gave away.
  void AdviseLeadingZero(const Entry& key) {
    // Past the findings a report shows, only their number counts: the
    // numbers given away stay few, and so does the search for a free one.
    if (!sink_->Wants(FindingKind::kLeadingZero)) return Add(key.line, FindingKind::kLeadingZero, {});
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
      free = index_->FirstFreeNumber(free < kLargestEntryNumber ? static_cast<std::int32_t>(free + 1) : 1);
      if (free > kLargestEntryNumber) free = index_->FirstFreeNumber(1);
    } while (advised_.contains(static_cast<std::int32_t>(free)));
    advised_.insert(static_cast<std::int32_t>(free));
    Add(key.line, FindingKind::kLeadingZero,
        quoted + u"は " + entry + u" としては読まれません。" + entry + u" はもうあるため、空いている番号で S" +
            DecimalText(free) + u" と書いてください。");
  }

  // A key of the section that a draw reads, or of one meant as it.
  void CheckKey(std::size_t line, std::string_view name, std::string_view value) {
    if (const std::int32_t number = EntryNumber(name)) {
      // In order, every number has one key.
      const std::optional<std::uint32_t> first = index_->in_order() ? std::nullopt : index_->FirstKeyOffset(number);
      if (first && *first != Offset(name)) {
        // Past the findings a report shows, the line of the first key is not looked for.
        if (!sink_->Wants(FindingKind::kRepeatedEntry)) return Add(line, FindingKind::kRepeatedEntry, {});
        Add(line, FindingKind::kRepeatedEntry,
            Text(name) + u" は " + DecimalText(LineAt(*first)) + u" 行目にもあります。読まれるのは最初のものだけです。");
      } else if (limits_usable_) {
        CheckEntry({number, line, name, value});
      }
    } else if (ProfileFile::NamesMatch(name, kMaxLenKey) || ProfileFile::NamesMatch(name, kMaxEntryNumKey)) {
      const bool is_len = ProfileFile::NamesMatch(name, kMaxLenKey);
      std::size_t& first = is_len ? max_len_line_ : max_entry_num_line_;
      if (first != 0) {
        Add(line, FindingKind::kRepeatedLimit, u"2 つ目の " + Text(name) + u" は読まれません。読まれるのは " +
                                                   DecimalText(first) + u" 行目の最初のものだけです。");
      } else {
        first = line;
        ReportLimit(is_len ? kMaxLenKey : kMaxEntryNumKey, line, value);
      }
    } else if (const std::optional<std::int32_t> padded = ZeroPaddedNumber(name)) {
      AdviseLeadingZero({*padded, line, name, value});
    } else if (std::optional<std::u16string> why = NotAnEntry(Text(name))) {
      Add(line, FindingKind::kNotAnEntry, *std::move(why));
    }
  }

  // The first key of a limit, the one the index read.
  void ReportLimit(std::string_view key, std::size_t line, std::string_view value) {
    const NumberReading reading = ProfileFile::ReadNumber(value, kDefaultLimit);
    const std::u16string misread = MisreadNumber(DecodeUtf8(key) + u"=" + Text(value), reading, Text(reading.rest));
    if (!misread.empty()) Add(line, FindingKind::kMisreadLimit, misread);
    if (const std::optional<NegativeLimit> negative = CheckLimit(key, reading.number)) {
      Add(line, FindingKind::kNegativeLimit, Describe(*negative));
    }
  }

  // A value that starts and ends with the same quotation mark loses both.
  // A key's value lies in the file's text right after its "=" and blanks,
  // so a mark just before it is one that the reader took off.
  static char QuoteTakenOff(std::string_view value) {
    if (value.data() == nullptr) return 0;  // a key without "="
    const char before = value.data()[-1];
    return before == '"' || before == '\'' ? before : 0;
  }

  // Another pair around the value keeps its own: the reader takes off only
  // the outer one.
  void ReportQuotesTakenOff(const Entry& entry, const std::u16string& whole) {
    const char quote = QuoteTakenOff(entry.value);
    if (quote == 0) return;
    const std::u16string name = Text(entry.name);
    const std::u16string mark(1, static_cast<char16_t>(quote));
    std::u16string text = name + u" は両端の「" + mark + u"」が外されて「" + whole + u"」と読まれます。「" + mark +
                          u"」も出題するには、もう一組の「" + mark + u"」で囲んで " + name + u"=" + mark + mark + whole +
                          mark + mark + u" と書いてください。";
    const std::string kept = quote + std::string(entry.value) + quote;
    if (const std::int64_t least = LeastMaxLen(file_, kept); len_ < least) {
      text += u"MaxLen も " + DecimalText(least) + u" 以上にしてください。";
    }
    Add(entry.line, FindingKind::kQuotesTakenOff, std::move(text));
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
    if (const std::int64_t least = LeastMaxLen(file_, entry.value); len_ < least) {
      const std::u16string left = drawn.empty() ? u"何も残りません。" : u"「" + drawn + u"」までしか出題されません。";
      Add(entry.line, FindingKind::kCutByMaxLen,
          name + u" は MaxLen (" + DecimalText(len_) + u") で切られ、" + left + u"全文を出題するには MaxLen を " +
              DecimalText(least) + u" 以上にしてください。");
    }
    ReportQuotesTakenOff(entry, whole);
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

  // Takes the findings of a file that is no text.
  class Unheard final : public FindingSink {
   public:
    void Add(CheckFinding) override {}
    bool Wants(FindingKind) const override { return false; }
  };

  const ProfileFile& file_;
  std::string_view text_;
  FindingSink* sink_;
  Unheard unheard_;
  bool has_section_;
  // What the index tells.
  const SentenceIndex* index_;           // the quiz's, or meant_
  std::optional<SentenceIndex> meant_;  // of the keys meant for a missing [Sentences]
  std::int32_t len_ = kDefaultLimit;
  std::int32_t last_ = kDefaultLimit;
  bool limits_usable_ = true;
  // From the lines so far.
  std::vector<LineMark> marks_;
  std::size_t max_len_line_ = 0;        // of the first MaxLen looked over
  std::size_t max_entry_num_line_ = 0;  // of the first MaxEntryNum looked over
  std::size_t first_section_ = 0;       // the line of the first [Sentences]
  bool any_section_ = false;
  std::set<std::int32_t> advised_;  // numbers that advice on leading zeros gave away
  CheckVerdict verdict_;
};

}  // namespace

CheckVerdict CheckSentenceFile(const ProfileFile& file, const SentenceIndex& index, FindingSink& sink) {
  return Checker(file, index, sink).Run();
}

}  // namespace pelmora
