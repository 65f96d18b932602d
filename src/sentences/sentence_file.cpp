#include "sentences/sentence_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string_view>

#include "sentences/profile.h"
#include "text/utf.h"

namespace pelmora {
namespace {

std::u16string Number(std::int64_t n) { return DecodeUtf8(std::to_string(n)); }

// The file a symbolic link names, or nothing when the path is no link.
std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path target = std::filesystem::read_symlink(path, error);
  if (error) return std::nullopt;
  return (path.parent_path() / target).lexically_normal();
}

std::u16string DescribeFailure(const FileError& e, const std::filesystem::path& path) {
  const std::u16string name = DisplayPath(path);
  switch (e.failure()) {
    case FileFailure::kMissing:
      // The installed program reads its sentences through a link.
      if (const std::optional<std::filesystem::path> target = LinkTarget(path)) {
        return u"文のファイル " + name + u" が指す " + DisplayPath(*target) + u" が見つかりません。";
      }
      return u"文のファイル " + name + u" が見つかりません。";
    case FileFailure::kNoPermission: return u"文のファイル " + name + u" を読む権限がありません。";
    case FileFailure::kNotAFile: return name + u" はふつうのファイルではないため、文のファイルとして読めません。";
    case FileFailure::kTooLarge:
      return u"文のファイル " + name + u" が大きすぎます（" + Number(ProfileFile::kMaxBytes >> 20) + u" MiB まで）。";
    case FileFailure::kUnreadable: break;
  }
  return u"文のファイル " + name + u" を読めません（" + e.detail() + u"）。";
}

// The sentence file as read by one call: its index, with both limits checked.
class SentenceFile {
 public:
  explicit SentenceFile(Platform& platform) : path_(SentenceFilePath(platform)) {
    try {
      loaded_ = SentenceIndex::Load(path_);
    } catch (const FileError& e) {
      throw SentenceFileError(DescribeFailure(e, path_));
    }
    CheckLimit("MaxLen", index().max_len());
    CheckLimit("MaxEntryNum", index().max_entry_num());
  }

  std::int32_t max_entry_num() const { return index().max_entry_num(); }

  std::u16string Entry(std::int32_t number) const { return Decode(index().Find(number).value_or("")); }

  std::vector<std::u16string> PlayableEntries(const std::function<bool(std::u16string_view)>& playable) const {
    std::vector<std::u16string> sentences;
    // A draw reads S1 even when MaxEntryNum is 0.
    const std::vector<std::string_view> values = index().ValuesUpTo(std::max(max_entry_num(), 1));
    for (const std::string_view value : values) {
      std::u16string sentence = Decode(value);
      if (!sentence.empty() && playable(sentence)) sentences.push_back(std::move(sentence));
    }
    if (sentences.empty()) throw SentenceFileError(NothingToPlay(values.size()));
    return sentences;
  }

 private:
  // Says which of the ways to have no playable sentence this file took, and
  // where to learn more; `reached` entries lie within MaxEntryNum.
  std::u16string NothingToPlay(std::size_t reached) const {
    const std::u16string file = u"文のファイル " + DisplayPath(path_);
    const std::u16string entries =
        max_entry_num() <= 1 ? u"S1 の文" : u"S1 から S" + Number(max_entry_num()) + u" までの文";
    std::u16string message;
    if (!index().has_section()) {
      message = file + u" には [Sentences] の節がないため、出題できる文がありません。";
    } else if (reached == 0) {
      message = file + u" の [Sentences] には、" + entries + u"がありません。";
      if (const std::size_t beyond = index().entry_count()) {
        message += u"MaxEntryNum (" + Number(max_entry_num()) + u") より大きい番号の文 " +
                   Number(static_cast<std::int64_t>(beyond)) + u" 個は出題されません。";
      }
    } else {
      message = file + u" の [Sentences] にある " + entries + u"は、どれも空か、隠せる文字がありません。";
    }
    return message + u"どこを直せばよいかは pelmora --check で調べられます。";
  }

  // A negative limit has no meaning in the file's rules: refuse it rather than guess.
  void CheckLimit(std::string_view key, std::int32_t value) const {
    if (value < 0) {
      throw SentenceFileError(u"文のファイル " + DisplayPath(path_) + u" の " + DecodeUtf8(key) + u" の値 " +
                              Number(value) + u" は使えません。0 以上の数にしてください。");
    }
  }

  std::u16string Decode(std::string_view value) const { return DrawnSentence(*loaded_.file, value, index().max_len()); }

  const SentenceIndex& index() const { return *loaded_.index; }

  std::filesystem::path path_;
  SentenceIndex::Loaded loaded_;
};

}  // namespace

std::int32_t EntryNumber(std::string_view key) {
  if (key.size() < 2 || key.size() > 11 || (key[0] != 'S' && key[0] != 's') || key[1] == '0') return 0;
  std::uint64_t number = 0;
  for (std::size_t i = 1; i < key.size(); ++i) {
    const unsigned digit = static_cast<unsigned char>(key[i]) - unsigned{'0'};
    if (digit > 9) return 0;
    number = number * 10 + digit;
  }
  return number > std::numeric_limits<std::int32_t>::max() ? 0 : static_cast<std::int32_t>(number);
}

std::u16string DrawnSentence(const ProfileFile& file, std::string_view value, std::int32_t max_len) {
  std::u16string text = file.Decode(value, static_cast<std::uint64_t>(max_len) + 2);
  text.resize(std::min(text.size(), text.find(u'\0')));
  return text;
}

SentenceIndex::SentenceIndex(const ProfileFile& file) : file_(file) {
  const std::string_view text = file.text();
  std::optional<std::string_view> max_len;
  std::optional<std::string_view> max_entry_num;
  std::int32_t last_number = 0;
  has_section_ = file.ForEachKey(kSentencesSection, [&](std::string_view name, std::string_view value) {
    if (const std::int32_t number = EntryNumber(name)) {
      const auto offset = static_cast<std::uint32_t>(name.data() - text.data());
      in_order_ = in_order_ && number > last_number;
      last_number = number;
      if (in_order_ && (entry_count_ % kKeepEvery == 0 || offset - entries_.back().offset > kKeepWithin)) {
        entries_.push_back({number, offset});
      }
      ++entry_count_;
    } else if (!max_len && ProfileFile::NamesMatch(name, "MaxLen")) {
      max_len = value;
    } else if (!max_entry_num && ProfileFile::NamesMatch(name, "MaxEntryNum")) {
      max_entry_num = value;
    }
    return true;
  });
  max_len_ = ProfileFile::IntValue(max_len, kDefaultLimit);
  max_entry_num_ = ProfileFile::IntValue(max_entry_num, kDefaultLimit);
  if (!in_order_) IndexEveryEntry();
}

void SentenceIndex::IndexEveryEntry() {
  const std::string_view text = file_.text();
  entries_ = {};
  // Room for an entry every 32 bytes, more than a file of sentences holds:
  // growing would write the entries again into fresh memory, while room
  // reserved but never written costs next to nothing.
  entries_.reserve(text.size() / 32);
  file_.ForEachKey(kSentencesSection, [&](std::string_view name, std::string_view) {
    if (const std::int32_t number = EntryNumber(name)) {
      entries_.push_back({number, static_cast<std::uint32_t>(name.data() - text.data())});
    }
    return true;
  });
  // Sorted, stably, so that the first key of a number comes first and the others go.
  std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.number < b.number; });
  const auto same = [](const Entry& a, const Entry& b) { return a.number == b.number; };
  entries_.erase(std::unique(entries_.begin(), entries_.end(), same), entries_.end());
  entry_count_ = entries_.size();
}

SentenceIndex::Loaded SentenceIndex::Load(const std::filesystem::path& path) {
  // The index of the file that ProfileFile::Load returned last, which it
  // returns again for as long as the file is unchanged. The file is not held
  // here: a file read anew would otherwise lie in memory twice.
  static std::weak_ptr<const ProfileFile> indexed;
  static std::shared_ptr<const SentenceIndex> index;
  std::shared_ptr<const ProfileFile> file = ProfileFile::Load(path);
  if (indexed.lock() != file) {
    index.reset();
    index = std::make_shared<const SentenceIndex>(*file);
    indexed = file;
  }
  return {std::move(file), index};
}

std::optional<std::string_view> SentenceIndex::Find(std::int32_t number) const {
  const auto after = std::upper_bound(entries_.begin(), entries_.end(), number,
                                      [](std::int32_t n, const Entry& e) { return n < e.number; });
  if (after == entries_.begin()) return std::nullopt;
  const Entry& kept = *std::prev(after);
  if (kept.number == number) return ValueOf(kept);
  if (!in_order_) return std::nullopt;
  // Any entry between this kept one and the next lies within reach of it.
  std::optional<std::string_view> found;
  file_.ForEachKeyFrom(kept.offset, std::size_t{kept.offset} + kKeepWithin + 1,
                       [&](std::string_view name, std::string_view value) {
                         const std::int32_t n = EntryNumber(name);
                         if (n == number) found = value;
                         return n < number;
                       });
  return found;
}

std::vector<std::string_view> SentenceIndex::ValuesUpTo(std::int32_t last) const {
  std::vector<std::string_view> values;
  if (in_order_) {
    if (entries_.empty()) return values;
    file_.ForEachKeyFrom(entries_.front().offset, file_.text().size(), [&](std::string_view name, std::string_view value) {
      const std::int32_t n = EntryNumber(name);
      if (n > last) return false;
      if (n != 0) values.push_back(value);
      return true;
    });
    return values;
  }
  std::vector<Entry> chosen(entries_.begin(), std::upper_bound(entries_.begin(), entries_.end(), last,
                                                                [](std::int32_t n, const Entry& e) { return n < e.number; }));
  std::sort(chosen.begin(), chosen.end(), [](const Entry& a, const Entry& b) { return a.offset < b.offset; });
  values.reserve(chosen.size());
  for (const Entry& entry : chosen) values.push_back(ValueOf(entry));
  return values;
}

SentenceFileError::SentenceFileError(std::u16string message)
    : std::runtime_error(EncodeUtf8(message)), message_(std::move(message)) {}

std::filesystem::path GetAppDir(Platform& platform) {
  // Searched in the system's own form of the path (bytes on POSIX, UTF-16 on
  // Windows), where no part of a character can pass for a separator.
  const std::filesystem::path::string_type path = platform.ExecutablePath().native();
  const std::size_t separator = path.rfind(std::filesystem::path::preferred_separator);
  return separator == path.npos ? std::filesystem::path() : std::filesystem::path(path.substr(0, separator + 1));
}

std::filesystem::path SentenceFilePath(Platform& platform) { return GetAppDir(platform) += "default.dat"; }

std::shared_ptr<const ProfileFile> ReadSentenceFile(const std::filesystem::path& path) {
  try {
    return ProfileFile::Read(path);
  } catch (const FileError& e) {
    throw SentenceFileError(DescribeFailure(e, path));
  }
}

std::u16string PickSentence(Platform& platform) {
  const SentenceFile file(platform);
  const double r = platform.NextValue();
  const auto number = static_cast<std::int32_t>(std::floor(r * file.max_entry_num() + 1));
  return file.Entry(number);
}

std::vector<std::u16string> ListSentences(Platform& platform,
                                          const std::function<bool(std::u16string_view)>& playable) {
  return SentenceFile(platform).PlayableEntries(playable);
}

}  // namespace pelmora
