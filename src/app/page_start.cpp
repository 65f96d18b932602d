/*
 * Wraps what the page's script hands over, either bytes or a named failure, as a file at the path
 * where the program looks for its sentences.
 */
#include "app/page_start.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/web/failure_names.h"
#include "sentences/profile.h"
#include "sentences/sentence_file.h"

namespace pelmora {

PageFile GiveFile(const std::filesystem::path& executable, const char16_t* display, char* bytes, std::size_t size,
                  const char16_t* failure, const char16_t* detail) {
  PageFile file(SentenceFilePath(executable), display);
  if (*failure == u'\0') {
    // The shared pointer's deleter is free, matching the page's malloc.
    file.Give(FileContent(std::string_view(bytes, size), std::shared_ptr<char>(bytes, std::free)));
  } else {
    // No content takes the buffer on this path, so it is released here.
    std::free(bytes);
    // A name that is not recognised counts as unreadable.
    file.Fail(FileFailureNamed(failure).value_or(FileFailure::kUnreadable), detail);
  }
  return file;
}

}  // namespace pelmora

// The largest sentence file the program reads: the page reads no further.
extern "C" EMSCRIPTEN_KEEPALIVE double pelmora_file_limit() {
  return static_cast<double>(pelmora::ProfileFile::kMaxBytes);
}
