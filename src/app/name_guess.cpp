/*
 * Compares names through a folded form, narrow, blank-free and lower case, so that spellings which
 * look alike to an author come out equal. Section names are then measured by edit distance, and
 * key names tested for "s" and digits. NotAnEntry looks for one cause at a time and words the
 * first it finds, so the order of its tests decides what the author is told. ZeroPaddedNumber
 * works on the unfolded bytes instead.
 */
#include "app/name_guess.h"

#include <algorithm>
#include <vector>

#include "app/check_wording.h"
#include "sentences/profile.h"
#include "sentences/sentence_rules.h"
#include "text/utf.h"
#include "text/visible_text.h"

namespace pelmora {
namespace {

// The name narrowed, without blanks, in ASCII lower case.
std::u16string Folded(std::u16string_view name) {
  std::u16string folded;
  for (const char16_t c : name) {
    const char16_t narrow = Narrow(c);
    // Tested after narrowing, so an ideographic space counts as an ordinary one.
    if (ProfileFile::IsBlank(narrow)) continue;
    folded.push_back(narrow >= u'A' && narrow <= u'Z' ? static_cast<char16_t>(narrow - u'A' + u'a') : narrow);
  }
  return folded;
}

// Edits (insertions, deletions, replacements) that turn a into b.
std::size_t Distance(std::u16string_view a, std::u16string_view b) {
  // One row of the edit table is kept: after round i, row[j] is the distance from a's first i
  // characters to b's first j, and diagonal carries the previous round's row[j - 1].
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

}  // namespace

char16_t Narrow(char16_t c) {
  if (c >= 0xFF01 && c <= 0xFF5E) return static_cast<char16_t>(c - 0xFEE0);
  return c == 0x3000 ? u' ' : c;
}

bool MeantAsSentences(std::u16string_view name) {
  const std::u16string folded = Folded(name);
  // The length test only bounds the work: a name of 12 or more is already three edits from the
  // nine letters. "Sentense" passes with two.
  return folded.size() < 16 && Distance(folded, u"sentences") <= 2;
}

bool LooksLikeEntry(std::u16string_view name) {
  const std::u16string folded = Folded(name);
  // Without the size test a bare "S" would pass, since all_of holds for an empty range.
  return folded.size() >= 2 && folded[0] == u's' &&
         std::all_of(folded.begin() + 1, folded.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

std::optional<std::u16string> NotAnEntry(std::u16string_view name) {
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
  // Number faults come before spelling: Ｓ０ rewritten as S0 would still not be asked.
  if (digits.kind == EntryDigits::kZero) return quoted + u"は出題されません。番号は 1 から始めてください。";
  if (digits.kind == EntryDigits::kTooLarge) {
    return quoted + u"は番号が大きすぎるため読まれません（" + DecimalText(kLargestEntryNumber) + u" まで）。";
  }
  // Built from the number, so Ｓ０１ is answered with S1.
  const std::u16string entry = u"S" + DecimalText(digits.number);
  // An ideographic space also changes when narrowed, so it is reported here and not as a blank
  // below.
  if (std::any_of(name.begin(), name.end(), [](char16_t c) { return Narrow(c) != c; })) {
    return quoted + u"は全角の文字を含むため読まれません。半角で " + entry + u" と書いてください。";
  }
  if (std::any_of(name.begin(), name.end(), [](char16_t c) { return ProfileFile::IsBlank(c); })) {
    return quoted + u"は空白を含むため読まれません。" + entry + u" と書いてください。";
  }
  return std::nullopt;  // leading zeros alone: see ZeroPaddedNumber
}

std::optional<std::int32_t> ZeroPaddedNumber(std::string_view name) {
  if (name.empty() || (name[0] != 'S' && name[0] != 's')) return std::nullopt;
  const EntryDigitsRead digits = ReadEntryDigits(name.substr(1));
  if (digits.kind != EntryDigits::kLeadingZero) return std::nullopt;
  return digits.number;
}

}  // namespace pelmora
