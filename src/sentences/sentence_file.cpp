/*
 * Builds an index over the numbered keys of the sentence section, and draws or lists sentences
 * through it, wording failures for the player. Opening a file parses it, and the index then walks
 * the section and takes one of two layouts: sparse when the entry numbers strictly grow, full and
 * sorted otherwise. The flag in_order_ records which, and lookups branch on it, so flag and layout
 * must change together. The index holds offsets into the parsed text, which the sentence file
 * keeps alive through a shared pointer. Drawing and listing both check the limits before they read
 * any value.
 */
#include "sentences/sentence_file.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "platform/seams.h"
#include "sentences/profile.h"
#include "text/utf.h"

namespace pelmora {
namespace {

std::u16string DescribeFailure(const FileError& e, const FileSystem& files, const std::filesystem::path& path) {
  const std::u16string name = files.DisplayPath(path);
  switch (e.failure) {
    case FileFailure::kMissing:
      // The installed program reads its sentences through a link.
      if (const std::optional<std::filesystem::path> target = files.LinkTarget(path)) {
        return u"文のファイル " + name + u" が指す " + files.DisplayPath(*target) + u" が見つかりません。";
      }
      return u"文のファイル " + name + u" が見つかりません。";
    case FileFailure::kNoPermission: return u"文のファイル " + name + u" を読む権限がありません。";
    case FileFailure::kNotAFile: return name + u" はふつうのファイルではないため、文のファイルとして読めません。";
    case FileFailure::kTooLarge:
      // The shift turns bytes into MiB: 256 << 20 bytes gives the 256 shown.
      return u"文のファイル " + name + u" が大きすぎます（" + DecimalText(ProfileFile::kMaxBytes >> 20) + u" MiB まで）。";
    case FileFailure::kInUse:
      return u"文のファイル " + name + u" はほかのプログラムが使っているため読めません。そのプログラムで閉じてから、もう一度始めてください。";
    // Leaves the switch for the message below, which quotes the system's own words. The trimming
    // there ends at an empty text at the latest.
    case FileFailure::kUnreadable: break;
  }
  // The system's words end in a full stop of their own, which the sentence
  // around them does not repeat.
  std::u16string_view detail = e.detail;
  while (detail.ends_with(u'\u3002') || detail.ends_with(u'.') || detail.ends_with(u' ')) detail.remove_suffix(1);
  return u"文のファイル " + name + u" を読めません（" + std::u16string(detail) + u"）。";
}

// Says which of the ways to have no playable sentence this file took, and
// where to learn more; `reached` entries lie within MaxEntryNum.
std::u16string NothingToPlay(const SentenceFile& file, std::size_t reached) {
  const SentenceIndex& index = file.index();
  const std::int32_t last = LastReachableEntry(index.max_entry_num());
  const std::u16string name = u"文のファイル " + file.name();
  const std::u16string entries = last == 1 ? u"S1 の文" : u"S1 から S" + DecimalText(last) + u" までの文";
  std::u16string message;
  // This test comes first because a file without the section has no reached entries either, and
  // would otherwise be reported as one that merely lacks them.
  if (!index.has_section()) {
    message = name + u" には [Sentences] の節がないため、出題できる文がありません。";
  } else if (reached == 0) {
    message = name + u" の [Sentences] には、" + entries + u"がありません。";
    // With nothing reached, no entry has a number up to `last`, so the count of all entries is the
    // count beyond it: with `last` at 10 and entries S20 and S30, it is 2.
    if (const std::size_t beyond = index.entry_count()) {
      message += u"MaxEntryNum (" + DecimalText(index.max_entry_num()) + u") より大きい番号の文 " +
                 DecimalText(static_cast<std::int64_t>(beyond)) + u" 個は出題されません。";
    }
  } else {
    message = name + u" の [Sentences] にある " + entries + u"は、どれも空か、隠せる文字がありません。";
  }
  return message + std::u16string(CheckAdvice());
}

}  // namespace

SentenceIndex::SentenceIndex(const ProfileFile& file) : file_(file) { ReadSection(); }

SentenceIndex::SentenceIndex(const ProfileFile& file, std::vector<Key> keys, std::optional<std::string_view> max_len,
                             std::optional<std::string_view> max_entry_num)
    : file_(file),
      has_section_(false),
      max_len_(ProfileFile::ReadNumber(max_len, kDefaultLimit).number),
      max_entry_num_(ProfileFile::ReadNumber(max_entry_num, kDefaultLimit).number),
      // Keys in more than one section: a lookup cannot read on from a kept one.
      in_order_(false),
      entries_(std::move(keys)) {
  KeepFirstOfEachNumber();
}

// Assumes ascending numbers and gives up the sparse index at the first number that does not grow;
// a second pass then builds the full one. Without the section the visitor never runs, so the
// limits take their defaults and the index stays in order but empty, a state the lookups have to
// handle.
void SentenceIndex::ReadSection() {
  const std::string_view text = file_.text();
  std::optional<std::string_view> max_len;
  std::optional<std::string_view> max_entry_num;
  std::int32_t last_number = 0;
  has_section_ = file_.ForEachKey(kSentencesSection, [&](std::string_view name, const KeyValue& value) {
    if (const std::int32_t number = EntryNumber(name)) {
      const auto offset = static_cast<std::uint32_t>(name.data() - text.data());
      // A repeated number breaks the order too: S1, S3, S3 clears the flag at the second S3. Once
      // cleared it stays so, and no more keys are kept in this pass.
      in_order_ = in_order_ && number > last_number;
      last_number = number;
      // The first entry passes the count test (0 % 16), so back() never meets an empty vector. An
      // entry 2048 bytes after the last kept one may be skipped, one 2049 bytes after is kept;
      // FirstKeyOffset relies on exactly this reach.
      if (in_order_ && (entry_count_ % kKeepEvery == 0 || offset - entries_.back().offset > kKeepWithin)) {
        entries_.push_back({number, offset});
      }
      ++entry_count_;
    } else if (!max_len && ProfileFile::NamesMatch(name, kMaxLenKey)) {
      // Even an empty value fills the optional, so a later key of the same name cannot replace it.
      max_len = value.get();
    } else if (!max_entry_num && ProfileFile::NamesMatch(name, kMaxEntryNumKey)) {
      max_entry_num = value.get();
    }
    return true;
  });
  max_len_ = ProfileFile::ReadNumber(max_len, kDefaultLimit).number;
  max_entry_num_ = ProfileFile::ReadNumber(max_entry_num, kDefaultLimit).number;
  if (!in_order_) IndexEveryEntry();
}

void SentenceIndex::IndexEveryEntry() {
  const std::string_view text = file_.text();
  entries_ = {};
  // Room for an entry every 32 bytes, more than a file of sentences holds:
  // growing would write the entries again into fresh memory, while room
  // reserved but never written costs next to nothing.
  entries_.reserve(text.size() / 32);
  file_.ForEachKey(kSentencesSection, [&](std::string_view name, const KeyValue&) {
    if (const std::int32_t number = EntryNumber(name)) {
      entries_.push_back({number, static_cast<std::uint32_t>(name.data() - text.data())});
    }
    return true;
  });
  // The keys were added in file order, which the stable sort needs to let the first of equal
  // numbers win.
  KeepFirstOfEachNumber();
}

void SentenceIndex::KeepFirstOfEachNumber() {
  // Sorted, stably, so that the first key of a number comes first and the others go.
  std::stable_sort(entries_.begin(), entries_.end(), [](const Key& a, const Key& b) { return a.number < b.number; });
  const auto same = [](const Key& a, const Key& b) { return a.number == b.number; };
  // For S2 at offset 10, S1 at 40 and S2 at 90, sorting gives S1@40, S2@10, S2@90, and the last is
  // dropped. The count is then 2, replacing any count that included repeats.
  entries_.erase(std::unique(entries_.begin(), entries_.end(), same), entries_.end());
  entry_count_ = entries_.size();
}

std::optional<std::string_view> SentenceIndex::Find(std::int32_t number) const {
  const std::optional<std::uint32_t> offset = FirstKeyOffset(number);
  if (!offset) return std::nullopt;
  return file_.ValueOfKeyAt(*offset);
}

// Finds the last kept entry whose number is not above the one asked for. That settles the matter
// in a full index; in a sparse one the entry may still lie among the lines that follow.
std::optional<std::uint32_t> SentenceIndex::FirstKeyOffset(std::int32_t number) const {
  const auto after = std::upper_bound(entries_.begin(), entries_.end(), number,
                                      [](std::int32_t n, const Key& e) { return n < e.number; });
  if (after == entries_.begin()) return std::nullopt;
  const Key& kept = *std::prev(after);
  if (kept.number == number) return kept.offset;
  if (!in_order_) return std::nullopt;
  // Any entry between this kept one and the next lies within reach of it.
  std::optional<std::uint32_t> found;
  // The end is exclusive, hence the + 1: from a kept entry at 1000, a line starting at 3048 is
  // still read. The offset is widened first so that the sum cannot wrap in 32 bits.
  file_.ForEachKeyFrom(kept.offset, std::size_t{kept.offset} + kKeepWithin + 1, [&](std::string_view name, const KeyValue&) {
    const std::int32_t n = EntryNumber(name);
    if (n == number) found = static_cast<std::uint32_t>(name.data() - file_.text().data());
    // Keys that are no entries give 0 and are passed over; the first number equal or greater ends
    // the search, since later ones only grow.
    return n < number;
  });
  return found;
}

// Counts up past each taken number until a gap: with entries 3, 4 and 6, starting from 3 gives 5.
// The result is 64 bits wide so that it can step past the largest number.
std::int64_t SentenceIndex::FirstFreeNumber(std::int32_t from) const {
  std::int64_t free = from;
  if (!in_order_) {
    auto taken = std::lower_bound(entries_.begin(), entries_.end(), from,
                                  [](const Key& e, std::int32_t n) { return e.number < n; });
    for (; taken != entries_.end() && taken->number == free; ++taken) ++free;
    return free;
  }
  const auto after = std::upper_bound(entries_.begin(), entries_.end(), from,
                                      [](std::int32_t n, const Key& e) { return n < e.number; });
  // The smallest entry is already above `from`, or there is none, so `from` itself is free.
  if (after == entries_.begin()) return free;
  // One read on through the keys, whose numbers only grow, to the first gap.
  file_.ForEachKeyFrom(std::prev(after)->offset, file_.text().size(), [&](std::string_view name, const KeyValue&) {
    const std::int32_t n = EntryNumber(name);
    if (n != 0 && n == free) ++free;
    // Numbers below `from` are passed over as well, because reading starts at a kept entry that
    // may lie before it.
    return n == 0 || n <= free;
  });
  return free;
}

std::vector<std::string_view> SentenceIndex::ValuesUpTo(std::int32_t last) const {
  std::vector<std::string_view> values;
  if (in_order_) {
    // Needed before front(), as a section without entries still counts as in order.
    if (entries_.empty()) return values;
    file_.ForEachKeyFrom(entries_.front().offset, file_.text().size(), [&](std::string_view name, std::string_view value) {
      const std::int32_t n = EntryNumber(name);
      if (n > last) return false;
      if (n != 0) values.push_back(value);
      return true;
    });
    return values;
  }
  std::vector<Key> chosen(entries_.begin(), std::upper_bound(entries_.begin(), entries_.end(), last,
                                                              [](std::int32_t n, const Key& e) { return n < e.number; }));
  // The index is sorted by number, so the chosen keys are put back into file order by their
  // offsets.
  std::sort(chosen.begin(), chosen.end(), [](const Key& a, const Key& b) { return a.offset < b.offset; });
  values.reserve(chosen.size());
  for (const Key& key : chosen) values.push_back(ValueOf(key));
  return values;
}

std::filesystem::path GetAppDir(const std::filesystem::path& executable) {
  // Searched in the system's own form of the path (bytes on POSIX, UTF-16 on
  // Windows), where no part of a character can pass for a separator.
  const std::filesystem::path::string_type path = executable.native();
  const std::size_t separator = path.rfind(std::filesystem::path::preferred_separator);
  // Keeps the separator: "/opt/quiz/run" gives "/opt/quiz/", and a bare "run" gives an empty path.
  return separator == path.npos ? std::filesystem::path() : std::filesystem::path(path.substr(0, separator + 1));
}

std::filesystem::path SentenceFilePath(const std::filesystem::path& executable) {
  // Plain appending is enough because the directory brings its own separator; an empty one leaves
  // the relative name "default.dat".
  return GetAppDir(executable) += "default.dat";
}

Result<SentenceFile, SentenceFileError> SentenceFile::Open(const FileSystem& files, std::filesystem::path path) {
  Result<std::shared_ptr<const ProfileFile>, FileError> file = ProfileFile::Read(files, path);
  if (!file.ok()) return SentenceFileError{DescribeFailure(file.error(), files, path)};
  // Taken before `path` is moved away in the next statement.
  std::u16string name = files.DisplayPath(path);
  return SentenceFile(std::move(path), std::move(name), std::move(file).value());
}

// The index is built from the member file_, as the parameter has been moved from by then; file_
// must therefore stay declared before index_. Moving a SentenceFile leaves the shared ProfileFile
// where it is, so the reference inside the index stays valid.
SentenceFile::SentenceFile(std::filesystem::path path, std::u16string name, std::shared_ptr<const ProfileFile> file)
    : path_(std::move(path)), name_(std::move(name)), file_(std::move(file)), index_(*file_) {}

// MaxLen is checked first, so when both limits are negative only that one is reported.
std::optional<SentenceFileError> SentenceFile::UnusableLimits() const {
  for (const std::optional<NegativeLimit> limit :
       {CheckLimit(kMaxLenKey, index_.max_len()), CheckLimit(kMaxEntryNumKey, index_.max_entry_num())}) {
    if (limit) return SentenceFileError{u"文のファイル " + name_ + u" の " + Describe(*limit)};
  }
  return std::nullopt;
}

Result<std::u16string, SentenceFileError> PickSentence(const SentenceFile& file, RandomSource& random) {
  // Checked before the draw, so an unusable file consumes no random value.
  if (std::optional<SentenceFileError> unusable = file.UnusableLimits()) return *std::move(unusable);
  return file.Entry(DrawnEntryNumber(random.NextValue(), file.index().max_entry_num()));
}

std::vector<std::u16string> PlayableSentences(const ProfileFile& file, const SentenceIndex& index,
                                              std::size_t* reached) {
  std::vector<std::u16string> sentences;
  const std::vector<std::string_view> values = index.ValuesUpTo(LastReachableEntry(index.max_entry_num()));
  for (const std::string_view value : values) {
    // The sentence is judged after the cut to MaxLen, so one whose usable part lies beyond the cut
    // is not listed.
    std::u16string sentence = DrawnSentence(file, value, index.max_len());
    if (JudgeSentence(sentence) == SentenceUse::kPlayable) sentences.push_back(std::move(sentence));
  }
  // Counts unplayable entries too, which lets NothingToPlay tell missing entries from unusable
  // ones.
  if (reached != nullptr) *reached = values.size();
  return sentences;
}

Result<std::vector<std::u16string>, SentenceFileError> ListSentences(const SentenceFile& file) {
  if (std::optional<SentenceFileError> unusable = file.UnusableLimits()) return *std::move(unusable);
  std::size_t reached = 0;
  std::vector<std::u16string> sentences = PlayableSentences(file.file(), file.index(), &reached);
  if (sentences.empty()) return SentenceFileError{NothingToPlay(file, reached)};
  return sentences;
}

}  // namespace pelmora
