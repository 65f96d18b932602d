// The browser has no file system of its own to read: the page fetches the
// sentence file (or the player chooses one on the device) before each start
// and hands it over. A PageFile is the files of that start: this one file,
// as it was when the page got it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/file.h"

namespace pelmora {

class PageFile final : public FileSystem {
 public:
  // The file the program will ask for at `path`, which the player knows as
  // `display` (its address or its name).
  PageFile(std::filesystem::path path, std::u16string display);

  // The file's content, as the page read it.
  void Give(FileContent content);
  // Why the page has no content: `detail` in the browser's words.
  void Fail(FileFailure failure, std::u16string detail);

  FileResult ReadWholeFile(const std::filesystem::path& path, std::uint64_t max_bytes) const override;
  std::u16string DisplayPath(const std::filesystem::path& path) const override;
  // A page's file is never a link.
  std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path&) const override { return std::nullopt; }

 private:
  bool IsThisFile(const std::filesystem::path& path) const { return !path_.empty() && path == path_; }

  std::filesystem::path path_;
  std::u16string display_;
  std::optional<FileContent> content_;
  FileFailure failure_ = FileFailure::kMissing;  // when there is no content
  std::u16string detail_;
};

}  // namespace pelmora
