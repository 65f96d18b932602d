// Reading 10 MB sentence files against the least any reader must do: read
// the file and scan it for line ends. Two files: a dense one of 100,000
// sentences, and a sparse one of 100,000 keys that no draw reads and then two
// entries, with MaxEntryNum=2147483647. The goal: what a start of the quiz
// does with either costs at most 1.5 times that least.
//
// Each is timed twice: in a loop, where from the second iteration on memory
// comes back warm from the iteration before, and in a process of its own for
// each iteration, where every page is new, as in a start of the quiz. The
// file is read with `read` into memory, as the quiz reads it, and through a
// mapping.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/quiz.h"
#include "fake_platform.h"
#include "own_process.h"
#include "profile_oracles.h"
#include "sentences/profile.h"
#include "sentences/sentence_file.h"
#include "text/utf.h"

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

// Reads the whole file with `read` into new memory and counts its lines.
std::size_t ReadAndCountLines(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  std::string bytes(std::filesystem::file_size(path), '\0');
  std::size_t got = 0;
  for (ssize_t n; (n = ::read(fd, bytes.data() + got, bytes.size() - got)) > 0;) got += static_cast<std::size_t>(n);
  ::close(fd);
  return CountLines(bytes.data(), bytes.data() + got);
}

// Maps the whole file and counts its lines: the least with no copy at all.
std::size_t MapAndCountLines(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const std::size_t size = std::filesystem::file_size(path);
  void* const mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  ::close(fd);
  if (mapped == MAP_FAILED) throw std::runtime_error("mmap failed");
  const char* const bytes = static_cast<const char*>(mapped);
  const std::size_t lines = CountLines(bytes, bytes + size);
  ::munmap(mapped, size);
  return lines;
}

// What a start of the quiz does with the file, in the quiz's own code: read
// and index it, and draw until a sentence has a character to hide (at once
// in the dense file; in the sparse one a hundred draws miss, and the quiz
// then looks through all that a draw can reach). Returns the sentence's length.
std::size_t StartAQuiz(const std::string& path) {
  // Random values from a fixed sequence, more than the draws take.
  pelmora::testing::FakePlatform platform;
  std::uint64_t random = 1;
  for (int i = 0; i < 200; ++i) {
    random = random * 6364136223846793005u + 1442695040888963407u;
    platform.values.push_back(static_cast<float>(random >> 40) * 0x1p-24f);
  }
  const auto file = pelmora::SentenceFile::Open(pelmora::testing::kSystemFiles, path);
  if (!file.ok()) throw std::runtime_error(pelmora::EncodeUtf8(file.error().message));
  const auto puzzle = pelmora::DrawPuzzle(file.value(), platform);
  if (!puzzle.ok()) throw std::runtime_error(pelmora::EncodeUtf8(puzzle.error().message));
  return puzzle.value().sentence.size();
}

using Work = std::size_t (*)(const std::string& path);
struct NamedWork {
  std::string_view name;
  Work work;
};
constexpr NamedWork kWorks[] = {{"ReadAndCountLines", ReadAndCountLines},
                                {"MapAndCountLines", MapAndCountLines},
                                {"StartAQuiz", StartAQuiz}};

struct NamedFile {
  std::string_view name;
  const std::string& (*path)();
};
constexpr NamedFile kFiles[] = {{"dense", DenseFile}, {"sparse", SparseFile}};

// In a loop, as Google Benchmark times: from the second iteration on, the
// allocator hands `read` back the buffer of the iteration before, still
// warm, a cost no single start of a program can match.
void BM_InLoop(benchmark::State& state, Work work, const std::string& (*path_of)()) {
  const std::string& path = path_of();
  try {
    for (auto _ : state) benchmark::DoNotOptimize(work(path));
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
  SetBytes(state, path);
}

constexpr std::string_view kFreshOption = "--in-fresh-process=";

// Each iteration in a process of its own, started anew from this program,
// which times the work alone and writes the nanoseconds it took: every page
// it touches is new to it, as in a start of the quiz.
void BM_InFreshProcess(benchmark::State& state, std::string_view work, const std::string& (*path_of)()) {
  const std::string& path = path_of();
  const std::string option = std::string(kFreshOption) += work;
  for (auto _ : state) {
    const std::optional<pelmora::bench::OwnProcessRun> run = pelmora::bench::RunOwnProcess({option, path});
    if (!run || run->status != 0 || run->output.empty()) {
      state.SkipWithError("the timed process failed");
      break;
    }
    state.SetIterationTime(std::stod(run->output) * 1e-9);
  }
  SetBytes(state, path);
}

// The process that BM_InFreshProcess starts: does the work once on the file
// and writes the nanoseconds it took.
int RunInFreshProcess(std::string_view work_name, const std::string& path) {
  const auto work =
      std::find_if(std::begin(kWorks), std::end(kWorks), [&](const NamedWork& w) { return w.name == work_name; });
  if (work == std::end(kWorks)) return 2;
  const auto start = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(work->work(path));
  const auto took = std::chrono::steady_clock::now() - start;
  std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(took).count()));
  return 0;
}

// One lookup with the general reader: a read and a scan up to the key.
void BM_FindLastKey(benchmark::State& state) {
  const std::string key = "S" + std::to_string(kKeys);
  for (auto _ : state) {
    const auto file = pelmora::ProfileFile::Read(pelmora::testing::kSystemFiles, DenseFile()).value();
    benchmark::DoNotOptimize(GetPrivateProfileString(*file, "Sentences", key, "", 130));
  }
  SetBytes(state, DenseFile());
}
BENCHMARK(BM_FindLastKey)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]).starts_with(kFreshOption)) {
    return RunInFreshProcess(std::string_view(argv[1]).substr(kFreshOption.size()), argv[2]);
  }
  for (const NamedWork& work : kWorks) {
    for (const NamedFile& file : kFiles) {
      const std::string name = std::string(work.name) + "/" + std::string(file.name);
      benchmark::RegisterBenchmark(("BM_InLoop/" + name).c_str(), BM_InLoop, work.work, file.path)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("BM_InFreshProcess/" + name).c_str(), BM_InFreshProcess, work.name, file.path)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
