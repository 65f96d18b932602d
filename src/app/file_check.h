// pelmora --check: what the author of a sentence file needs to know about it,
// read exactly as a quiz reads it: in which encoding it is read and why, and
// every line that keeps a sentence from being asked as written (a missing or
// misspelt section, keys that look like entries but are never read, limits
// that read as something else, sentences that MaxLen cuts or that have no
// character to hide, bytes the encoding cannot read, control characters).
// The checking is here; its wording is in check_wording.h, and the guesses
// at what a name was meant to be in name_guess.h.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/file.h"
#include "platform/platform.h"
#include "sentences/profile.h"
#include "sentences/sentence_file.h"

namespace pelmora {

// What a finding is about, one kind for each thing the check looks for: a
// report shows only so many findings of one kind.
enum class FindingKind {
  kEncoding,
  kNoSection,
  kNoEntries,
  kUnreadableBytes,
  kUndefinedCodes,
  kControlBlanks,
  kUnclosedHeader,
  kSecondSection,
  kHeaderToLastBracket,
  kMisspeltSection,
  kFullWidthBracket,
  kFullWidthEquals,
  kKeyBeforeSection,
  kRepeatedEntry,
  kRepeatedLimit,
  kNotAnEntry,
  kLeadingZero,
  kMisreadLimit,
  kNegativeLimit,
  kBeyondMaxEntryNum,
  kCutByMaxLen,
  kQuotesTakenOff,
  kControlCharacters,
  kFormatCharacters,
  kHiddenMark,
  kEmpty,
  kNothingToHide,
  kKinds  // how many kinds there are
};

struct CheckFinding {
  std::size_t line;  // 1 for the first line; 0 for the file as a whole
  FindingKind kind;
  std::u16string message;
};

// Takes the findings in line order, one at a time, as they are found.
class FindingSink {
 public:
  virtual ~FindingSink() = default;
  virtual void Add(CheckFinding finding) = 0;
  // Whether the messages of this kind still matter: once they do not, the
  // check spares the work that only they need (their count still does).
  virtual bool Wants(FindingKind) const { return true; }
};

struct CheckVerdict {
  std::size_t playable = 0;  // sentences a draw can reach and ask
  bool can_play = false;     // whether a quiz can be played
};

// Looks over the file's content in one pass, knowing from `index`, the
// quiz's own index of the file, what the lines ahead hold. Besides the file
// and the index, it holds no more than a mark every few dozen lines, whatever
// the number of findings; a file without [Sentences] takes an index of the
// keys meant for it besides.
CheckVerdict CheckSentenceFile(const ProfileFile& file, const SentenceIndex& index, FindingSink& sink);

// Findings of one kind beyond this many are counted rather than shown.
inline constexpr std::size_t kShownPerKind = 20;

// Writes a piece of the report (one or more lines ending in CR LF); returns
// whether it was written.
using ReportWriter = std::function<bool(std::u16string_view piece)>;

// Writes the report on the sentence file beside the program, line by line as
// it is found, every control character in it shown (its sentences and names
// come from the file, and must not drive the console that shows them).
// Returns the exit status: 0 when a quiz can be played; 1 when it cannot,
// when a piece could not be written (nothing is written after it), or after
// the platform's error notice when the check failed.
int CheckCommand(Platform& platform, const FileSystem& files, const ReportWriter& write);

// The whole report at once, for a system that shows it in one piece (the
// cap on each kind of finding keeps it small), on the sentence file beside
// `executable`. A failure of the check itself ends the report with its
// notice, and status 1.
struct CheckReport {
  std::u16string text;
  int status;
};
CheckReport CheckCommand(const std::filesystem::path& executable, const FileSystem& files);

}  // namespace pelmora
