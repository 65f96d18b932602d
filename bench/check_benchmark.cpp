// pelmora --check on files with millions of findings: 5,000,000 lines of a
// full-width "［" (15 MB, code page 932) and 1,000,000 lines of S01=あい
// (11 MB, UTF-8); and on a sound file of 200,000 sentences (16 MB, UTF-8). The goal: peak memory at most the file's size and a few
// MB, whatever the number of findings, and a report of bounded length.
//
// Each iteration runs in a process of its own, started anew from this
// program, so that its peak resident memory (from wait4) is its own; the
// process times the check and writes the nanoseconds it took and the bytes
// of the report. Its processor time (cpu_s, with the start-up) is the figure
// to compare on a loaded machine.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "app/file_check.h"
#include "fake_platform.h"
#include "own_process.h"

namespace {

namespace fs = std::filesystem;

struct NamedFile {
  const char* name;
  std::string_view header;
  std::string_view line;  // after "S" and the line's entry number, where `numbered`
  bool numbered;
  int lines;
};
constexpr NamedFile kFiles[] = {
    {"pelmora-bench-brackets", "", "\x81\x6d\n", false, 5'000'000},
    {"pelmora-bench-zero-padded", "", "S01=\xE3\x81\x82\xE3\x81\x84\n", false, 1'000'000},
    // A sound file: nothing to report, every line an entry to look over.
    {"pelmora-bench-sentences", "[Sentences]\nMaxLen=100\nMaxEntryNum=200000\n",
     "=\xE4\xBB\x8A\xE6\x97\xA5\xE3\x81\xAF\xE3\x81\x84\xE3\x81\x84\xE5\xA4\xA9\xE6\xB0\x97\xE3\x81\xAA\xE3\x81\xAE"
     "\xE3\x81\xA7\xE3\x80\x81\xE5\x85\xAC\xE5\x9C\x92\xE3\x81\xBE\xE3\x81\xA7\xE6\x95\xA3\xE6\xAD\xA9\xE3\x81\xAB"
     "\xE8\xA1\x8C\xE3\x81\x8D\xE3\x81\xBE\xE3\x81\x97\xE3\x81\x9F\xE3\x80\x82\n",
     true, 200'000}};

// A folder with the program's name in it and the file beside it.
fs::path WriteFolder(const NamedFile& file) {
  const fs::path dir = fs::temp_directory_path() / file.name;
  fs::create_directories(dir);
  std::ofstream out(dir / "default.dat", std::ios::binary);
  out << file.header;
  for (int i = 1; i <= file.lines; ++i) {
    if (file.numbered) out << 'S' << i;
    out << file.line;
  }
  return dir / "pelmora";
}

constexpr std::string_view kChildOption = "--check-in-child=";

void BM_Check(benchmark::State& state, const NamedFile& file) {
  const fs::path program = WriteFolder(file);
  const std::string option = std::string(kChildOption) + program.string();
  long peak_kb = 0;
  double report_bytes = 0;
  double cpu_seconds = 0;  // of all iterations: the time the machine's load leaves out
  for (auto _ : state) {
    const std::optional<pelmora::bench::OwnProcessRun> run = pelmora::bench::RunOwnProcess({option});
    if (!run || run->status > 1) return state.SkipWithError("the check's process failed");
    const rusage& usage = run->usage;
    double nanoseconds = 0;
    std::istringstream(run->output) >> nanoseconds >> report_bytes;
    state.SetIterationTime(nanoseconds * 1e-9);
    peak_kb = std::max(peak_kb, usage.ru_maxrss);
    for (const timeval& t : {usage.ru_utime, usage.ru_stime}) cpu_seconds += static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6;
  }
  state.counters["peak_MB"] = static_cast<double>(peak_kb) / 1024;
  state.counters["file_MB"] = static_cast<double>(fs::file_size(program.parent_path() / "default.dat")) / (1 << 20);
  state.counters["report_bytes"] = report_bytes;
  state.counters["cpu_s"] = benchmark::Counter(cpu_seconds, benchmark::Counter::kAvgIterations);
}

// The process that BM_Check starts: the check of the file beside `program`.
int CheckInChild(const std::string& program) {
  pelmora::testing::FakePlatform platform;
  platform.executable_path = program;
  std::size_t units = 0;
  const auto start = std::chrono::steady_clock::now();
  const int status = pelmora::CheckCommand(platform, pelmora::testing::kSystemFiles, [&](std::u16string_view piece) {
    units += piece.size();
    return true;
  });
  const auto took = std::chrono::steady_clock::now() - start;
  std::printf("%lld %zu\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(took).count()),
              2 * units);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]).starts_with(kChildOption)) {
    return CheckInChild(std::string(std::string_view(argv[1]).substr(kChildOption.size())));
  }
  for (const NamedFile& file : kFiles) {
    benchmark::RegisterBenchmark((std::string("BM_Check/") + file.name).c_str(), BM_Check, file)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
