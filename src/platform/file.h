// The file operations the quiz needs, reading a whole file and telling
// where a link points, behind a small interface: one implementation per
// system (seams.h), and a double in the tests. Paths are the system's own:
// bytes on POSIX, UTF-16 on Windows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace pelmora {

// Why a file could not be read.
// kInUse: another program holds it open and lets no one else read it.
enum class FileFailure { kMissing, kNoPermission, kNotAFile, kTooLarge, kInUse, kUnreadable };

struct FileError {
  FileFailure failure;
  std::u16string detail;  // the system's own description of the error, for the player
};

// A whole file's bytes, held in memory. Cheap to copy; the bytes live as
// long as any copy.
class FileContent {
 public:
  explicit FileContent(std::string bytes = {});
  // Bytes that `owner` keeps valid, such as a buffer handed over by the page.
  FileContent(std::string_view bytes, std::shared_ptr<const void> owner);

  std::string_view bytes() const { return bytes_; }

 private:
  std::shared_ptr<const void> owner_;
  std::string_view bytes_;
};

using FileResult = Result<FileContent, FileError>;

// Where the program's files come from. Those who read the sentence file are
// handed one, so that no part of the program reaches for a file of its own.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Reads the whole regular file, as it is when opened, or says why it
  // cannot: kTooLarge for a file of more than `max_bytes`, also when it grows
  // past that while it is read. Never waits for a writer (a FIFO is no
  // regular file). The content stays as read when another program changes
  // the file.
  virtual FileResult ReadWholeFile(const std::filesystem::path& path, std::uint64_t max_bytes) const = 0;

  // The path as text for the player to read.
  virtual std::u16string DisplayPath(const std::filesystem::path& path) const = 0;

  // The file the symbolic link at `path` names, or nothing when the path is
  // no link.
  virtual std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& path) const = 0;
};

// The files of the machine the program runs on (posix/file_posix.cpp,
// win32/file_windows.cpp). The browser has none: its one file is the page's
// (web/page_file.h).
class SystemFileSystem final : public FileSystem {
 public:
  FileResult ReadWholeFile(const std::filesystem::path& path, std::uint64_t max_bytes) const override;
  std::u16string DisplayPath(const std::filesystem::path& path) const override;
  std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& path) const override;
};

// For the implementations of ReadWholeFile: calls read(buffer, size), which
// returns how many bytes it put there (0 at the end) or its error, until the
// end or an error, straight into the result; kTooLarge past max_bytes, also
// when the file has grown beyond `expected_size` since it was measured. The
// result's memory comes from `allocate`, if given, else from new[].
FileResult ReadToEnd(std::uint64_t expected_size, std::uint64_t max_bytes,
                     const std::function<Result<std::size_t, FileError>(char* buffer, std::size_t size)>& read,
                     const std::function<std::shared_ptr<char[]>(std::size_t size)>& allocate = {});

}  // namespace pelmora
