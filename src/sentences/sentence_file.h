// The sentence file, default.dat beside the executable, in code page 932
// (or UTF-8, UTF-16, EUC-JP or ISO-2022-JP, told apart as the profile reader
// says):
//
//   [Sentences]
//   MaxLen=64          length limit of a sentence in bytes (default 64)
//   MaxEntryNum=64     entries are numbered 1 to MaxEntryNum (default 64)
//   S1=...             one sentence per entry; entries may be missing
//
// A start of the quiz reads it once, and all its draws use that reading: an
// edit is seen at the next start.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/result.h"
#include "sentences/profile.h"
#include "sentences/sentence_rules.h"

namespace pelmora {

// The [Sentences] section of a sentence file, gathered in one pass over the
// file (two when it does not number its entries in order), so that any
// number of draws cost that pass and a lookup each: both limits as
// GetPrivateProfileInt reads them, and the entries a draw can read, by number.
class SentenceIndex {
 public:
  // A key as the index keeps it: its entry number, and where its name starts
  // in the file's text (which is well under 4 GiB), for its value to be read
  // from there again when it is asked for: a third of the memory of a view.
  struct Key {
    std::int32_t number;
    std::uint32_t offset;
  };

  // Refers to the file, which must outlive the index.
  explicit SentenceIndex(const ProfileFile& file);

  // An index of entry keys gathered elsewhere in the file (`keys`, in file
  // order), read as if they were the keys of its [Sentences] section, with
  // the first value of each limit (nullopt when absent): for a look at keys
  // that were meant for the section but stand outside it. has_section() is
  // false.
  SentenceIndex(const ProfileFile& file, std::vector<Key> keys, std::optional<std::string_view> max_len,
                std::optional<std::string_view> max_entry_num);

  // Whether the file has a [Sentences] section.
  bool has_section() const { return has_section_; }

  // Whether each entry has a greater number than the one before it, as in
  // most files (never said of keys gathered elsewhere); then no number has a
  // second key.
  bool in_order() const { return in_order_; }

  // Either may be negative: the file says so.
  std::int32_t max_len() const { return max_len_; }
  std::int32_t max_entry_num() const { return max_entry_num_; }

  // How many numbers have an entry, within MaxEntryNum or not.
  std::size_t entry_count() const { return entry_count_; }

  // The value of the key S<number> as ProfileFile::Find returns it; nullopt
  // when absent.
  std::optional<std::string_view> Find(std::int32_t number) const;

  // Where the name of the first key S<number> starts in the file's text;
  // nullopt when there is none.
  std::optional<std::uint32_t> FirstKeyOffset(std::int32_t number) const;

  // The least number from `from` (1 or more) up that no entry has;
  // kLargestEntryNumber + 1 when every one has.
  std::int64_t FirstFreeNumber(std::int32_t from) const;

  // Whether an entry has a number from 1 to `last`.
  bool HasEntryUpTo(std::int32_t last) const { return !entries_.empty() && entries_.front().number <= last; }

  // The values of the entries S1 to S<last>, each number once, in file order.
  std::vector<std::string_view> ValuesUpTo(std::int32_t last) const;

 private:
  // In a file in order, the index keeps every sixteenth entry and each one
  // more than 2 KB after the last one kept; a lookup reads the lines from the
  // kept entry before it, no more than those 2 KB. An index is memory new to
  // the program, each page of which must be allocated and cleared: for a
  // file of 100,000 sentences it is 50 KB instead of 800 KB.
  static constexpr std::size_t kKeepEvery = 16;
  static constexpr std::uint32_t kKeepWithin = 2048;

  std::string_view ValueOf(const Key& key) const { return file_.ValueOfKeyAt(key.offset); }
  // The one pass over the section.
  void ReadSection();
  // Indexes every entry of a file that does not number them in order.
  void IndexEveryEntry();
  // Sorts the entries by number, keeping only the first key of each.
  void KeepFirstOfEachNumber();

  const ProfileFile& file_;
  bool has_section_;
  std::int32_t max_len_;
  std::int32_t max_entry_num_;
  // In order, every number is there once, in file order, and the index
  // keeps only some of the entries; otherwise it keeps all, by number, the
  // first key of each number.
  bool in_order_ = true;
  std::vector<Key> entries_;
  std::size_t entry_count_ = 0;
};

// Why the sentence file cannot be used: the message says which file and why.
struct SentenceFileError {
  std::u16string message;
};

// The directory of the running executable, given its path, with its
// trailing separator ("/" on POSIX, "\" on Windows), or an empty path when
// the path holds none.
std::filesystem::path GetAppDir(const std::filesystem::path& executable);

// The sentence file: default.dat in GetAppDir.
std::filesystem::path SentenceFilePath(const std::filesystem::path& executable);

// The sentence file as one start of the quiz read it, with its index: one
// read and one pass over the file for all the draws of the start.
class SentenceFile {
 public:
  // Reads the file from `files`, or says why it cannot.
  static Result<SentenceFile, SentenceFileError> Open(const FileSystem& files, std::filesystem::path path);

  const std::filesystem::path& path() const { return path_; }
  // The path as the player knows it.
  const std::u16string& name() const { return name_; }
  const ProfileFile& file() const { return *file_; }
  const SentenceIndex& index() const { return index_; }

  // The entry's sentence as a draw reads it; empty text when the entry is
  // absent or empty.
  std::u16string Entry(std::int32_t number) const { return Sentence(index_.Find(number).value_or("")); }
  // The sentence a draw reads from a value that the index gave.
  std::u16string Sentence(std::string_view value) const { return DrawnSentence(*file_, value, index_.max_len()); }

  // Why a limit is one the quiz cannot play by; nullopt when both will do.
  std::optional<SentenceFileError> UnusableLimits() const;

 private:
  SentenceFile(std::filesystem::path path, std::u16string name, std::shared_ptr<const ProfileFile> file);

  std::filesystem::path path_;
  std::u16string name_;
  std::shared_ptr<const ProfileFile> file_;
  SentenceIndex index_;
};

// Draws an entry number with one random value and returns that entry's
// sentence, cut to MaxLen + 1 bytes and to its last whole character; empty
// text when the entry is absent or empty. An error when a limit is unusable.
Result<std::u16string, SentenceFileError> PickSentence(const SentenceFile& file, RandomSource& random);

// The playable sentences of the entries a draw can reach, as the limits of
// the index (which must be 0 or more) cut them, once per entry, in file
// order; `reached`, if given, takes how many entries a draw can reach.
std::vector<std::u16string> PlayableSentences(const ProfileFile& file, const SentenceIndex& index,
                                              std::size_t* reached = nullptr);

// Every sentence that PickSentence can return from the file and that is
// playable, once per entry, in file order; takes no random value. An error
// when a limit is unusable or no sentence is playable.
Result<std::vector<std::u16string>, SentenceFileError> ListSentences(const SentenceFile& file);

}  // namespace pelmora
