// The sentence file, default.dat beside the executable, in code page 932
// (or UTF-8 or UTF-16, told apart as the profile reader says):
//
//   [Sentences]
//   MaxLen=64          length limit of a sentence in bytes (default 64)
//   MaxEntryNum=64     entries are numbered 1 to MaxEntryNum (default 64)
//   S1=...             one sentence per entry; entries may be missing
//
// Every call reads the file as it is now, so an edit is seen by the next draw.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace pelmora {

// The sentence file cannot be used; the message says which file and why.
class SentenceFileError : public std::runtime_error {
 public:
  explicit SentenceFileError(std::u16string message);
  const std::u16string& message() const { return message_; }

 private:
  std::u16string message_;
};

// The directory of the running executable with its trailing separator ("/"
// on POSIX, "\" on Windows), or an empty path when the path holds none.
std::filesystem::path GetAppDir(Platform& platform);

// Draws an entry number with one random value and returns that entry's
// sentence, cut to MaxLen + 1 bytes and to its last whole character; empty
// text when the entry is absent or empty. Throws SentenceFileError.
std::u16string PickSentence(Platform& platform);

// Every sentence that PickSentence can return from the file as it is now and
// that is playable, once per entry, in file order; takes no random value.
// Throws SentenceFileError, also when no sentence is playable.
std::vector<std::u16string> ListSentences(Platform& platform,
                                          const std::function<bool(std::u16string_view)>& playable);

}  // namespace pelmora
