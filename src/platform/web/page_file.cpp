/*
 * Holds one file's outcome in memory: Give or Fail records the latest, and ReadWholeFile answers
 * from it for the matching path only.
 */
#include "platform/web/page_file.h"

#include "text/utf.h"

namespace pelmora {

PageFile::PageFile(std::filesystem::path path, std::u16string display)
    : path_(std::move(path)), display_(std::move(display)) {}

// An earlier failure may stay set, as ReadWholeFile consults it only without content.
void PageFile::Give(FileContent content) { content_ = std::move(content); }

void PageFile::Fail(FileFailure failure, std::u16string detail) {
  // Content left from an earlier Give would hide the failure.
  content_.reset();
  failure_ = failure;
  detail_ = std::move(detail);
}

FileResult PageFile::ReadWholeFile(const std::filesystem::path& path, std::uint64_t max_bytes) const {
  if (!IsThisFile(path)) return FileError{FileFailure::kMissing, u"the page has no such file"};
  if (!content_) return FileError{failure_, detail_};
  // A file of exactly max_bytes still passes.
  if (content_->bytes().size() > max_bytes) {
    return FileError{FileFailure::kTooLarge, u"the file is larger than " + DecodeUtf8(std::to_string(max_bytes)) + u" bytes"};
  }
  return *content_;
}

std::u16string PageFile::DisplayPath(const std::filesystem::path& path) const {
  return IsThisFile(path) ? display_ : DecodeUtf8(path.native());
}

}  // namespace pelmora
