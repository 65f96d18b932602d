#include "sentences/sentence_file.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

#include "sentences/profile.h"
#include "text/utf.h"

namespace pelmora {
namespace {

constexpr std::string_view kSection = "Sentences";
constexpr std::int32_t kDefaultLimit = 64;

std::u16string Number(std::int64_t n) { return DecodeUtf8(std::to_string(n)); }

std::u16string DescribeFailure(const FileError& e, const std::u16string& name) {
  switch (e.failure()) {
    case FileFailure::kMissing: return u"文のファイル " + name + u" が見つかりません。";
    case FileFailure::kNoPermission: return u"文のファイル " + name + u" を読む権限がありません。";
    case FileFailure::kNotAFile: return name + u" はふつうのファイルではないため、文のファイルとして読めません。";
    case FileFailure::kTooLarge:
      return u"文のファイル " + name + u" が大きすぎます（" + Number(ProfileFile::kMaxBytes >> 20) + u" MiB まで）。";
    case FileFailure::kUnreadable: break;
  }
  return u"文のファイル " + name + u" を読めません（" + e.detail() + u"）。";
}

// The sentence file as read by one call: both limits and its entries.
class SentenceFile {
 public:
  explicit SentenceFile(Platform& platform) : path_(GetAppDir(platform) += "default.dat") {
    try {
      profile_ = ProfileFile::Load(path_);
    } catch (const FileError& e) {
      throw SentenceFileError(DescribeFailure(e, DisplayPath(path_)));
    }
    max_len_ = ReadLimit("MaxLen");
    max_entry_num_ = ReadLimit("MaxEntryNum");
  }

  std::int32_t max_entry_num() const { return max_entry_num_; }

  std::u16string Entry(std::int32_t number) const {
    std::string key = "S";
    key += std::to_string(number);
    return UpToNul(profile_->GetPrivateProfileString(kSection, key, "", BufferSize()));
  }

  std::vector<std::u16string> PlayableEntries(const std::function<bool(std::u16string_view)>& playable) const {
    std::vector<std::u16string> sentences;
    for (const ProfileFile::Entry& entry : profile_->Entries(kSection)) {
      if (!IsDrawable(entry.key)) continue;
      std::u16string sentence = UpToNul(profile_->Decode(entry.value, BufferSize()));
      if (!sentence.empty() && playable(sentence)) sentences.push_back(std::move(sentence));
    }
    if (sentences.empty()) {
      const std::u16string range = max_entry_num_ <= 1 ? u"S1 " : u"S1 から S" + Number(max_entry_num_) + u" まで";
      throw SentenceFileError(u"文のファイル " + DisplayPath(path_) + u" の [Sentences] には、" + range +
                              u"に出題できる文がありません。");
    }
    return sentences;
  }

 private:
  // A negative limit has no meaning in the file's rules: refuse it rather than guess.
  std::int32_t ReadLimit(std::string_view key) const {
    const std::int32_t value = profile_->GetPrivateProfileInt(kSection, key, kDefaultLimit);
    if (value < 0) {
      throw SentenceFileError(u"文のファイル " + DisplayPath(path_) + u" の " + DecodeUtf8(key) + u" の値 " +
                              Number(value) + u" は使えません。0 以上の数にしてください。");
    }
    return value;
  }

  // A buffer of MaxLen + 2 bytes lets MaxLen + 1 bytes of a sentence through.
  std::uint64_t BufferSize() const { return static_cast<std::uint64_t>(max_len_) + 2; }

  // Whether a draw can read this key: "S" and a number from 1 to
  // MaxEntryNum (only 1 when MaxEntryNum is 0) without leading zeros.
  bool IsDrawable(std::string_view key) const {
    if (key.size() < 2 || key.size() > 11 || (key[0] != 'S' && key[0] != 's') || key[1] == '0') return false;
    std::int64_t number = 0;
    for (const char c : key.substr(1)) {
      if (c < '0' || c > '9') return false;
      number = number * 10 + (c - '0');
    }
    return number <= std::max<std::int32_t>(max_entry_num_, 1);
  }

  static std::u16string UpToNul(std::u16string text) {
    text.resize(std::min(text.size(), text.find(u'\0')));
    return text;
  }

  std::filesystem::path path_;
  std::shared_ptr<const ProfileFile> profile_;
  std::int32_t max_len_ = kDefaultLimit;
  std::int32_t max_entry_num_ = kDefaultLimit;
};

}  // namespace

SentenceFileError::SentenceFileError(std::u16string message)
    : std::runtime_error(EncodeUtf8(message)), message_(std::move(message)) {}

std::filesystem::path GetAppDir(Platform& platform) {
  // Searched in the system's own form of the path (bytes on POSIX, UTF-16 on
  // Windows), where no part of a character can pass for a separator.
  const std::filesystem::path::string_type path = platform.ExecutablePath().native();
  const std::size_t separator = path.rfind(std::filesystem::path::preferred_separator);
  return separator == path.npos ? std::filesystem::path() : std::filesystem::path(path.substr(0, separator + 1));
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
