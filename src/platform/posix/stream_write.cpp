/*
 * Writes bytes to a stream and flushes them, reporting failure as an errno value.
 */
#include "platform/posix/stream_write.h"

#include <cerrno>

namespace pelmora {

int WriteAndFlush(std::FILE* stream, std::string_view bytes) {
  // Cleared so that an older error is not returned as this one's cause.
  errno = 0;
  const bool taken = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
  if (std::fflush(stream) == 0 && taken && !std::ferror(stream)) return 0;
  return errno != 0 ? errno : EIO;
}

}  // namespace pelmora
