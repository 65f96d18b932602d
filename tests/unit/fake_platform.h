// A scripted platform: random values and replies are queued by the test, and
// every dialog shown is recorded in order.
#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/platform.h"

namespace pelmora::testing {

// Thrown by End, so that a test sees the exit status.
struct Ended {
  int status;
};

// Thrown when the code under test takes more random values than were queued.
struct OutOfValues {};

struct Shown {
  enum Kind { kAsk, kTell, kError } kind;
  std::u16string text;
  std::u16string title;
  Notice notice = Notice::kInformation;  // Tell only
};

class FakePlatform : public Platform {
 public:
  std::deque<float> values;            // returned by NextValue, in order
  std::deque<std::u16string> replies;  // returned by Ask; empty text once used up
  bool dialogs_fail = false;           // Ask and Tell throw DialogError
  std::filesystem::path executable_path = "/nonexistent/pelmora";
  std::vector<Shown> shown;
  int seeds = 0;
  int values_taken = 0;

  void Seed() override { ++seeds; }
  float NextValue() override;
  std::filesystem::path ExecutablePath() override { return executable_path; }
  std::u16string Ask(const std::u16string& prompt, const std::u16string& title) override;
  void Tell(const std::u16string& message, Notice notice, const std::u16string& title) override;
  void ReportError(const std::u16string& message, const std::u16string& title) override;
  [[noreturn]] void End(int status) override { throw Ended{status}; }
};

// The machine's own files, where the tests write their sentence files.
inline const SystemFileSystem kSystemFiles;

// Files that cannot be read: every read gives `error`, and every path
// shows as `display`. For the notices of failures that real files give only
// with effort (a file another program holds, a failing disk).
class UnreadableFiles : public FileSystem {
 public:
  UnreadableFiles(FileError error, std::u16string display) : error_(std::move(error)), display_(std::move(display)) {}
  FileResult ReadWholeFile(const std::filesystem::path&, std::uint64_t) const override { return error_; }
  std::u16string DisplayPath(const std::filesystem::path&) const override { return display_; }
  std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path&) const override { return std::nullopt; }

 private:
  FileError error_;
  std::u16string display_;
};

// A fresh directory holding a default.dat, removed again at the end.
class SentenceDir {
 public:
  SentenceDir();
  ~SentenceDir();
  SentenceDir(const SentenceDir&) = delete;
  SentenceDir& operator=(const SentenceDir&) = delete;

  // Writes default.dat with these exact bytes.
  void Write(const std::string& bytes) const;
  // A path of an executable in this directory, for FakePlatform.
  std::filesystem::path executable() const { return path_ / "pelmora"; }
  std::filesystem::path file() const { return path_ / "default.dat"; }

 private:
  std::filesystem::path path_;
};

// The text as code page 932 bytes, for writing sentence files in tests; an
// independent encoder of the system's (posix/, win32/), not the program's
// decoder turned round. Throws for text with no code page 932 form.
std::string Cp932(const std::u16string& text);

// The text as UTF-16 little-endian bytes after a byte order mark.
std::string Utf16Le(const std::u16string& text);

}  // namespace pelmora::testing
