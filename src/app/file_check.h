// pelmora --check: what the author of a sentence file needs to know about it,
// read exactly as a quiz reads it: in which encoding it is read and why, and
// every line that keeps a sentence from being asked as written (a missing or
// misspelt section, keys that look like entries but are never read, limits
// that read as something else, sentences that MaxLen cuts or that have no
// character to hide, bytes the encoding cannot read, control characters).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "sentences/profile.h"

namespace pelmora {

struct CheckFinding {
  std::size_t line;  // 1 for the first line; 0 for the file as a whole
  std::u16string message;
};

struct CheckResult {
  std::u16string encoding;               // how the file was read, and why
  std::vector<CheckFinding> findings;    // in line order
  std::size_t playable = 0;              // sentences a draw can reach and ask
  bool can_play = false;                 // whether a quiz can be played
};

// Looks over the file's content.
CheckResult CheckSentenceFile(const ProfileFile& file);

// The report on the sentence file beside the program, lines ending in CR LF,
// every other control character in it shown (its sentences and names come
// from the file, and must not drive the console that shows them), and the
// exit status: 0 when a quiz can be played, 1 when it cannot.
struct CheckReport {
  std::u16string text;
  int status;
};
CheckReport CheckCommand(Platform& platform);

}  // namespace pelmora
