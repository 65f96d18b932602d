#include "platform/web/page_file.h"

#include "text/utf.h"

namespace pelmora {
namespace {

PageFile& Current() {
  static PageFile file;
  return file;
}

bool IsCurrent(const std::filesystem::path& path) { return !Current().path.empty() && path == Current().path; }

}  // namespace

void SetPageFile(PageFile file) { Current() = std::move(file); }

FileContent ReadWholeFile(const std::filesystem::path& path, std::uint64_t max_bytes) {
  if (!IsCurrent(path)) throw FileError(FileFailure::kMissing, u"the page has no such file");
  const PageFile& file = Current();
  if (!file.content) throw FileError(file.failure, file.detail);
  if (file.content->bytes().size() > max_bytes) {
    throw FileError(FileFailure::kTooLarge, u"the file is larger than " + DecodeUtf8(std::to_string(max_bytes)) + u" bytes");
  }
  return *file.content;
}

std::u16string DisplayPath(const std::filesystem::path& path) {
  return IsCurrent(path) ? Current().display : DecodeUtf8(path.native());
}

}  // namespace pelmora
