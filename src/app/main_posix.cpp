// ペルモラ: one quiz on a Japanese sentence per start. Apart from --help,
// --version and --check it ignores its command line; with no display to open
// windows on, it plays in the terminal.
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "app/command_line.h"
#include "app/file_check.h"
#include "app/quiz.h"
#include "platform/file.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_platform_choice.h"
#include "platform/posix/report_output.h"
#include "platform/posix/stream_write.h"
#include "platform/terminal/terminal_platform.h"
#include "sentences/sentence_file.h"

namespace {

// Qt dialogs where a window system answers (QT_QPA_PLATFORM set already to
// the choice's platforms); the terminal otherwise, after a line that says
// why when a display was named.
std::unique_ptr<pelmora::Platform> OpenPlatform(std::unique_ptr<pelmora::TerminalPlatform> terminal,
                                                pelmora::QtPlatformChoice choice) {
  for (const std::u16string& warning : choice.warnings) terminal->Warn(warning);
  if (!choice.platforms.empty()) {
    auto qt = std::make_unique<pelmora::QtPlatform>();
    if (qt->HasScreen()) return qt;
    choice.reason = pelmora::NoScreenLine(choice.platforms);
  }
  if (!choice.reason.empty()) terminal->Warn(choice.reason);
  return terminal;
}

// The sentence file beside the program, read on a thread of its own while the
// dialogs start; when no thread can be started, read when the quiz asks for
// it. A failure to find the file is told by the quiz, as any other.
using SentenceFileResult = pelmora::Result<pelmora::SentenceFile, pelmora::SentenceFileError>;

std::future<SentenceFileResult> ReadMeanwhile(pelmora::Platform& system, const pelmora::FileSystem& files) {
  std::filesystem::path path;
  try {
    path = pelmora::SentenceFilePath(system.ExecutablePath());
  } catch (...) {
    std::promise<SentenceFileResult> failed;
    failed.set_exception(std::current_exception());
    return failed.get_future();
  }
  const auto read = [path, &files] { return pelmora::SentenceFile::Open(files, path); };
  try {
    return std::async(std::launch::async, read);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, read);
  }
}

// A failed write to standard output, told as GNU programs tell it.
int WriteFailed(int error) {
  errno = error;
  std::perror("pelmora: standard output");
  return 1;
}

int Answer(std::string_view text) {
  const int error = pelmora::WriteAndFlush(stdout, text);
  return error == 0 ? 0 : WriteFailed(error);
}

// The --check report on standard output, for the terminal, with or without
// a display; its notices (an unexpected failure) on standard error.
int Check(const pelmora::FileSystem& files) {
  pelmora::TerminalPlatform terminal;  // ignores SIGPIPE
  pelmora::ReportOutput output(stdout);
  const int status =
      pelmora::CheckCommand(terminal, files, [&](std::u16string_view piece) { return output.Write(piece); });
  // A reader that went away (| head) has all it wanted: the report just ends.
  if (output.error() == EPIPE) return 1;
  return output.error() != 0 ? WriteFailed(output.error()) : status;
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit (ulimit -f) is then a failed write, told as any other,
  // rather than an end without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  const pelmora::Command command = pelmora::ParseCommandLine(argc, argv);
  if (command == pelmora::Command::kHelp) return Answer(pelmora::HelpText());
  if (command == pelmora::Command::kVersion) return Answer(pelmora::VersionText());
  std::setlocale(LC_ALL, "");
  const pelmora::SystemFileSystem files;
  if (command == pelmora::Command::kCheck) return Check(files);
  auto terminal = std::make_unique<pelmora::TerminalPlatform>();
  // The display probes fork, and setenv races any thread that reads the
  // environment: both come before the reading's thread starts.
  pelmora::QtPlatformChoice choice = pelmora::ChooseQtPlatforms();
  if (!choice.platforms.empty()) ::setenv("QT_QPA_PLATFORM", choice.platforms.c_str(), 1);
  std::future<SentenceFileResult> sentences = ReadMeanwhile(*terminal, files);
  const std::unique_ptr<pelmora::Platform> platform = OpenPlatform(std::move(terminal), std::move(choice));
  pelmora::frmPelmora(*platform, [&sentences] { return sentences.get(); }).Form_Load();
}
