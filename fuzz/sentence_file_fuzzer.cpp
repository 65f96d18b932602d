// Feeds arbitrary bytes as a sentence file through everything that reads one:
// encoding detection, the decoders, the profile reader and the puzzle maker.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "text/cp932.h"
#include "text/file_encoding.h"
#include "sentences/profile.h"
#include "text/utf.h"
#include "puzzle/puzzle.h"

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
  void Tell(const std::u16string&, int, const std::u16string&) override {}
  void ReportError(const std::u16string&, const std::u16string&) override {}
  [[noreturn]] void End(int) override { std::abort(); }

 private:
  std::uint64_t state_ = 1;
};

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  pelmora::DecodeCp932(bytes);
  pelmora::DecodeUtf16(bytes);
  Check(pelmora::DecodeUtf8(bytes).size() <= bytes.size());
  Check(pelmora::Cp932WholePrefix(bytes) + 1 >= bytes.size());

  const pelmora::ProfileFile file(bytes);
  const std::int32_t max_len = file.GetPrivateProfileInt("Sentences", "MaxLen", 64);
  file.GetPrivateProfileInt("Sentences", "MaxEntryNum", 64);
  const std::uint64_t buffer = static_cast<std::uint64_t>(max_len < 0 ? 64 : max_len) + 2;
  FuzzPlatform platform;
  for (const pelmora::ProfileFile::Entry& entry : file.Entries("Sentences")) {
    Check(file.Find("Sentences", entry.key) == entry.value);
    const std::u16string sentence = file.Decode(entry.value, buffer);
    const std::optional<pelmora::Puzzle> puzzle = pelmora::MakePuzzle(sentence, platform);
    Check(puzzle.has_value() == pelmora::HasEligiblePosition(sentence));
    if (!puzzle) continue;
    const auto at = static_cast<std::size_t>(puzzle->position - 1);
    Check(at < sentence.size() && (at + 1 < sentence.size() || sentence.size() == 1));
    Check(puzzle->answer == sentence.substr(at, 1));
    Check(puzzle->puzzleText.size() == sentence.size() && puzzle->puzzleText[at] == u'\u25CB');
  }
  return 0;
}
