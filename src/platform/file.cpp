#include "platform/file.h"

#include <algorithm>

#include "text/utf.h"

namespace pelmora {

FileError::FileError(FileFailure failure, std::u16string detail)
    : std::runtime_error(EncodeUtf8(detail)), failure_(failure), detail_(std::move(detail)) {}

FileContent::FileContent(std::string bytes) {
  auto owned = std::make_shared<const std::string>(std::move(bytes));
  bytes_ = *owned;
  owner_ = std::move(owned);
}

FileContent::FileContent(std::string_view bytes, std::shared_ptr<const void> owner)
    : owner_(std::move(owner)), bytes_(bytes) {}

std::string ReadToEnd(std::uint64_t expected_size, std::uint64_t max_bytes,
                      const std::function<std::size_t(char* buffer, std::size_t size)>& read) {
  const FileError too_large(FileFailure::kTooLarge, u"the file is larger than " + DecodeUtf8(std::to_string(max_bytes)) +
                                                        u" bytes");
  std::string bytes(static_cast<std::size_t>(std::min(expected_size, max_bytes)) + 1, '\0');  // + 1 sees the end
  std::size_t size = 0;
  for (;;) {
    if (size == bytes.size()) {
      if (bytes.size() > max_bytes) throw too_large;
      bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size() * 2, max_bytes + 1)));
    }
    const std::size_t n = read(bytes.data() + size, bytes.size() - size);
    if (n == 0) break;
    size += n;
  }
  if (size > max_bytes) throw too_large;
  bytes.resize(size);
  return bytes;
}

}  // namespace pelmora
