// Feeds arbitrary bytes as a sentence file through everything that reads one:
// encoding detection, the decoders, the profile reader, the sentence index
// (which must answer as the profile reader does), the puzzle maker and the
// file check (whose findings must come in line order, as its report streams
// them, and whose count of playable sentences must be what the index lists).
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/file_check.h"
#include "profile_oracles.h"
#include "puzzle/puzzle.h"
#include "sentences/profile.h"
#include "sentences/sentence_file.h"
#include "text/cp932.h"
#include "text/euc_jp.h"
#include "text/file_encoding.h"
#include "text/grapheme_clusters.h"
#include "text/iso2022jp.h"
#include "text/utf.h"

namespace {

// Random values from a fixed sequence, so that every run of an input is the same.
class FuzzPlatform final : public pelmora::Platform {
 public:
  void Seed() override {}
  float NextValue() override {
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    return static_cast<float>(state_ >> 40) * 0x1p-24f;
  }
  std::filesystem::path ExecutablePath() override { return {}; }
  std::u16string Ask(const std::u16string&, const std::u16string&) override { return {}; }
  void Tell(const std::u16string&, pelmora::Notice, const std::u16string&) override {}
  void ReportError(const std::u16string&, const std::u16string&) override {}
  [[noreturn]] void End(int) override { std::abort(); }

 private:
  std::uint64_t state_ = 1;
};

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// Takes the findings of the file check, which must come in line order.
class InLineOrder final : public pelmora::FindingSink {
 public:
  void Add(pelmora::CheckFinding finding) override {
    Check(finding.line >= last_ && finding.kind < pelmora::FindingKind::kKinds && !finding.message.empty());
    last_ = finding.line;
  }

 private:
  std::size_t last_ = 0;
};

// The number a draw spells as this key ("S" and the number), if any.
std::optional<std::int32_t> DrawnAs(std::string_view key) {
  std::int32_t number = 0;
  if (key.empty() || std::from_chars(key.data() + 1, key.data() + key.size(), number).ec != std::errc() || number < 1 ||
      !pelmora::ProfileFile::NamesMatch(key, "S" + std::to_string(number))) {
    return std::nullopt;
  }
  return number;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  pelmora::DecodeCp932(bytes);
  pelmora::DecodeUtf16(bytes);
  Check(pelmora::DecodeUtf8(bytes).size() <= bytes.size());
  Check(pelmora::Cp932WholePrefix(bytes) + 1 >= bytes.size());
  Check(pelmora::DecodeEucJp(bytes).size() <= bytes.size());
  Check(pelmora::EucJpWholePrefix(bytes) + 2 >= bytes.size());
  Check(pelmora::Iso2022JpToEucJp(bytes).size() <= 2 * bytes.size());

  const pelmora::ProfileFile file(bytes);
  pelmora::SuspectEncodings(bytes, file.encoding_guess());
  const pelmora::SentenceIndex index(file);
  const std::int32_t max_len = GetPrivateProfileInt(file, "Sentences", "MaxLen", 64);
  Check(index.max_len() == max_len);
  Check(index.max_entry_num() == GetPrivateProfileInt(file, "Sentences", "MaxEntryNum", 64));
  const std::uint64_t buffer = static_cast<std::uint64_t>(max_len < 0 ? 64 : max_len) + 2;
  FuzzPlatform platform;
  std::vector<std::string_view> entry_values;  // of the keys a draw can spell
  for (const pelmora::ProfileEntry& entry : Entries(file, "Sentences")) {
    Check(Find(file, "Sentences", entry.key) == entry.value);
    if (const std::optional<std::int32_t> number = DrawnAs(entry.key)) {
      entry_values.push_back(entry.value);
      Check(index.Find(*number) == entry.value);
      // The number after it, which the index may have to look for between the entries it keeps.
      if (*number < INT32_MAX) {
        Check(index.Find(*number + 1) == Find(file, "Sentences", "S" + std::to_string(*number + 1)));
      }
    }
    const std::u16string sentence = file.Decode(entry.value, buffer);
    const std::optional<pelmora::Puzzle> puzzle = pelmora::MakePuzzle(sentence, platform);
    Check(puzzle.has_value() == pelmora::HasEligiblePosition(sentence));
    if (!puzzle) continue;
    const auto at = static_cast<std::size_t>(puzzle->position - 1);
    Check(at < sentence.size() && (at + 1 < sentence.size() || sentence.size() == 1));
    Check(puzzle->answer == sentence.substr(at, 1));
    Check(puzzle->puzzleText.size() == sentence.size() && puzzle->puzzleText[at] == u'\u25CB');
    // The answer is a whole cluster of its own: no part of a character made of several.
    const std::vector<std::size_t> clusters = pelmora::GraphemeClusterBoundaries(sentence);
    const auto start = std::lower_bound(clusters.begin(), clusters.end(), at);
    Check(start != clusters.end() && *start == at && start + 1 != clusters.end() && start[1] == at + 1);
  }
  Check(index.ValuesUpTo(INT32_MAX) == entry_values);
  InLineOrder findings;
  const pelmora::CheckVerdict verdict = pelmora::CheckSentenceFile(file, index, findings);
  // What --check counts as playable is what the quiz's index lists.
  const bool usable = index.has_section() && index.max_len() >= 0 && index.max_entry_num() >= 0;
  const std::size_t listed = usable ? pelmora::PlayableSentences(file, index).size() : 0;
  Check(verdict.can_play == (listed > 0));
  Check(!verdict.can_play || verdict.playable == listed);
  return 0;
}
