/*
 * Keeps a file's bytes as a view beside a shared owner, and fills such content from a read
 * callback. ReadToEnd collects the chunks in one growing buffer, whose ownership then passes to
 * the FileContent without a last copy.
 */
#include "platform/file.h"

#include <algorithm>

#include "text/utf.h"

namespace pelmora {

FileContent::FileContent(std::string bytes) {
  // Moved to its final place before the view is taken: a short string may hold its characters
  // inside itself, so moving it later would leave the view dangling.
  auto owned = std::make_shared<const std::string>(std::move(bytes));
  bytes_ = *owned;
  owner_ = std::move(owned);
}

FileContent::FileContent(std::string_view bytes, std::shared_ptr<const void> owner)
    : owner_(std::move(owner)), bytes_(bytes) {}

// Alike on every system that has links: std::filesystem knows them.
std::optional<std::filesystem::path> SystemFileSystem::LinkTarget(const std::filesystem::path& path) const {
  std::error_code error;
  const std::filesystem::path target = std::filesystem::read_symlink(path, error);
  if (error) return std::nullopt;
  // A relative target counts from the link's directory: /a/b/link to ../c gives /a/c. An absolute
  // target replaces the directory.
  return (path.parent_path() / target).lexically_normal();
}

FileResult ReadToEnd(std::uint64_t expected_size, std::uint64_t max_bytes,
                     const std::function<Result<std::size_t, FileError>(char* buffer, std::size_t size)>& read,
                     const std::function<std::shared_ptr<char[]>(std::size_t size)>& allocate) {
  const auto buffer = [&](std::size_t size) {
    return allocate ? allocate(size) : std::shared_ptr<char[]>(new char[size]);
  };
  const auto too_large = [max_bytes] {
    return FileError{FileFailure::kTooLarge, u"the file is larger than " + DecodeUtf8(std::to_string(max_bytes)) + u" bytes"};
  };
  // Left uninitialized: clearing it first would be one more pass over the file's size.
  std::size_t capacity = static_cast<std::size_t>(std::min(expected_size, max_bytes)) + 1;  // + 1 sees the end
  std::shared_ptr<char[]> bytes = buffer(capacity);
  std::size_t size = 0;
  for (;;) {
    if (size == capacity) {
      if (capacity > max_bytes) return too_large();
      // Doubles up to one byte past the limit: with 10 expected and 100 allowed, 11, 22, 44, 88,
      // 101. Filling all 101 proves the file too large.
      const std::size_t grown = static_cast<std::size_t>(std::min<std::uint64_t>(capacity * 2, max_bytes + 1));
      std::shared_ptr<char[]> larger = buffer(grown);
      std::copy_n(bytes.get(), size, larger.get());
      bytes = std::move(larger);
      capacity = grown;
    }
    const Result<std::size_t, FileError> n = read(bytes.get() + size, capacity - size);
    if (!n.ok()) return n.error();
    if (n.value() == 0) break;
    size += n.value();
  }
  if (size > max_bytes) return too_large();
  // Taken before `bytes` is moved from; the buffer itself stays where it is.
  const std::string_view content(bytes.get(), size);
  return FileContent(content, std::move(bytes));
}

}  // namespace pelmora
