// Reading 10 MB sentence files against the least any reader must do: read
// the file and scan it for line ends. Two files: a dense one of 100,000
// sentences, and a sparse one of 100,000 keys that no draw reads and then two
// entries, with MaxEntryNum=2147483647. The goal: getting either ready for a
// hundred draws costs at most 1.5 times that least.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "puzzle/puzzle.h"
#include "sentences/profile.h"
#include "sentences/sentence_file.h"

namespace {

constexpr int kKeys = 100000;

// About 100 bytes: 47 two-byte characters of code page 932 and a full stop.
std::string Sentence() {
  std::string sentence;
  for (int i = 0; i < 47; ++i) sentence += i % 2 ? "\x82\xA0" : "\x8A\xBF";
  return sentence + "\x81\x42";
}

std::string WriteFile(const char* name, const std::string& max_entry_num, const char* key_prefix,
                      const char* tail) {
  const std::string p = (std::filesystem::temp_directory_path() / name).string();
  {
    std::ofstream out(p, std::ios::binary);
    out << "[Sentences]\r\nMaxLen=128\r\nMaxEntryNum=" << max_entry_num << "\r\n";
    const std::string sentence = Sentence();
    for (int i = 1; i <= kKeys; ++i) out << key_prefix << i << '=' << sentence << "\r\n";
    out << tail;
  }
  // Written back to the disk before anything is timed: pages still on their
  // way there map and read at another cost than those of a file at rest.
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  ::fsync(fd);
  ::close(fd);
  return p;
}

const std::string& DenseFile() {
  static const std::string path = WriteFile("pelmora-bench-dense.dat", std::to_string(kKeys), "S", "");
  return path;
}

const std::string& SparseFile() {
  static const std::string path = WriteFile("pelmora-bench-sparse.dat", "2147483647", "Memo",
                                            ("S99=" + Sentence() + "\r\nS5000=" + Sentence() + "\r\n").c_str());
  return path;
}

void SetBytes(benchmark::State& state, const std::string& path) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

std::size_t CountLines(const char* p, const char* end) {
  std::size_t lines = 0;
  for (; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))); ++p) ++lines;
  return lines;
}

// Into a buffer that, from the second iteration on, is memory the allocator
// hands back warm from the one before: cheaper than any single start of a
// program can read a file.
void BM_ReadAndCountLines(benchmark::State& state, const std::string& (*path_of)()) {
  const std::string& path = path_of();
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::string bytes(std::filesystem::file_size(path), '\0');
    std::size_t got = 0;
    for (ssize_t n; (n = ::read(fd, bytes.data() + got, bytes.size() - got)) > 0;) got += static_cast<std::size_t>(n);
    ::close(fd);
    benchmark::DoNotOptimize(CountLines(bytes.data(), bytes.data() + got));
  }
  SetBytes(state, path);
}
BENCHMARK_CAPTURE(BM_ReadAndCountLines, dense, DenseFile)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadAndCountLines, sparse, SparseFile)->Unit(benchmark::kMillisecond);

// Through a fresh mapping of the file, as the quiz reads it: a single start
// reads a big file so far faster than into fresh memory, whose every page
// must be allocated and cleared first.
void BM_MapAndCountLines(benchmark::State& state, const std::string& (*path_of)()) {
  const std::string& path = path_of();
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const std::size_t size = std::filesystem::file_size(path);
    void* const mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    ::close(fd);
    if (mapped == MAP_FAILED) {
      state.SkipWithError("mmap failed");
      break;
    }
    const char* const bytes = static_cast<const char*>(mapped);
    benchmark::DoNotOptimize(CountLines(bytes, bytes + size));
    ::munmap(mapped, size);
  }
  SetBytes(state, path);
}
BENCHMARK_CAPTURE(BM_MapAndCountLines, dense, DenseFile)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MapAndCountLines, sparse, SparseFile)->Unit(benchmark::kMillisecond);

// At least what a start of the quiz does with the file: read and index it,
// and draw a hundred times, decoding each sentence; then, when no draw found
// a sentence with a character to hide (as in the sparse file), look through
// all that a draw can reach, as the quiz does then.
void BM_PrepareForHundredDraws(benchmark::State& state, const std::string& (*path_of)()) {
  const std::string& path = path_of();
  for (auto _ : state) {
    const auto file = pelmora::ProfileFile::Read(path);
    const pelmora::SentenceIndex index(*file);
    const auto buffer = static_cast<std::uint64_t>(index.max_len()) + 2;
    bool found = false;
    std::uint64_t random = 1;
    for (int draw = 0; draw < 100; ++draw) {
      random = random * 6364136223846793005u + 1442695040888963407u;
      const double r = static_cast<double>(random >> 40) * 0x1p-24;
      const auto number = static_cast<std::int32_t>(std::floor(r * index.max_entry_num() + 1));
      found |= pelmora::HasEligiblePosition(file->Decode(index.Find(number).value_or(""), buffer));
    }
    if (found) continue;
    for (const std::string_view value : index.ValuesUpTo(std::max(index.max_entry_num(), 1))) {
      benchmark::DoNotOptimize(pelmora::HasEligiblePosition(file->Decode(value, buffer)));
    }
  }
  SetBytes(state, path);
}
BENCHMARK_CAPTURE(BM_PrepareForHundredDraws, dense, DenseFile)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrepareForHundredDraws, sparse, SparseFile)->Unit(benchmark::kMillisecond);

// One lookup with the general reader: a read and a scan up to the key.
void BM_FindLastKey(benchmark::State& state) {
  const std::string key = "S" + std::to_string(kKeys);
  for (auto _ : state) {
    const auto file = pelmora::ProfileFile::Read(DenseFile());
    benchmark::DoNotOptimize(file->GetPrivateProfileString("Sentences", key, "", 130));
  }
  SetBytes(state, DenseFile());
}
BENCHMARK(BM_FindLastKey)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
