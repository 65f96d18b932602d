// The browser has no file system of its own to read: the page fetches the
// sentence file (or the player chooses one on the device) before each start
// and hands it over here. ReadWholeFile and DisplayPath read this one file,
// as it was when the page got it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/file.h"

namespace pelmora {

// The sentence file as the page got it: its content, or why there is none.
struct PageFile {
  std::filesystem::path path;     // where the program looks for it
  std::u16string display;         // how the player knows it: its address or its name
  std::optional<FileContent> content;
  FileFailure failure = FileFailure::kMissing;  // when there is no content
  std::u16string detail;                        // the browser's words for the failure
};

// Makes `file` the one file there is, until the next call.
void SetPageFile(PageFile file);

}  // namespace pelmora
