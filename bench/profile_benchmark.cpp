// Finding the last key of a 100,000-sentence file (about 10 MB) against the
// least any reader must do: read the file and scan it for line ends.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "sentences/profile.h"

namespace {

constexpr int kSentences = 100000;

const std::string& BigFile() {
  static const std::string path = [] {
    const std::string p = (std::filesystem::temp_directory_path() / "pelmora-bench.dat").string();
    std::ofstream out(p, std::ios::binary);
    out << "[Sentences]\r\nMaxLen=128\r\nMaxEntryNum=" << kSentences << "\r\n";
    // About 100 bytes a line: 47 two-byte characters of code page 932 and a full stop.
    std::string sentence;
    for (int i = 0; i < 47; ++i) sentence += i % 2 ? "\x82\xA0" : "\x8A\xBF";
    sentence += "\x81\x42";
    for (int i = 1; i <= kSentences; ++i) out << 'S' << i << '=' << sentence << "\r\n";
    return p;
  }();
  return path;
}

void BM_ReadAndCountLines(benchmark::State& state) {
  std::string bytes;
  for (auto _ : state) {
    const int fd = ::open(BigFile().c_str(), O_RDONLY | O_CLOEXEC);
    bytes.resize(std::filesystem::file_size(BigFile()));
    std::size_t got = 0;
    for (ssize_t n; (n = ::read(fd, bytes.data() + got, bytes.size() - got)) > 0;) got += static_cast<std::size_t>(n);
    ::close(fd);
    std::size_t lines = 0;
    for (const char* p = bytes.data(), *end = p + got; (p = static_cast<const char*>(std::memchr(p, '\n', end - p)));
         ++p) {
      ++lines;
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadAndCountLines)->Unit(benchmark::kMillisecond);

void BM_FindLastKey(benchmark::State& state) {
  const std::string key = "S" + std::to_string(kSentences);
  for (auto _ : state) {
    const auto file = pelmora::ProfileFile::Read(BigFile());
    benchmark::DoNotOptimize(file->GetPrivateProfileString("Sentences", key, "", 130));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(BigFile())));
}
BENCHMARK(BM_FindLastKey)->Unit(benchmark::kMillisecond);

// A hundred draws of missing entries in a sparse reading of the same file:
// the reader indexes the section instead of scanning it a hundred times.
void BM_HundredMissingKeys(benchmark::State& state) {
  for (auto _ : state) {
    const auto file = pelmora::ProfileFile::Read(BigFile());
    for (int i = 0; i < 100; ++i) {
      benchmark::DoNotOptimize(file->Find("Sentences", "S" + std::to_string(kSentences + 1 + i)));
    }
  }
}
BENCHMARK(BM_HundredMissingKeys)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
