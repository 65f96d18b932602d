// ペルモラ in a web page. The page's script fetches the sentence file (or
// reads the one the player chose) and calls in here for each start: a quiz,
// or the report of pelmora --check for the authors' page.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/file_check.h"
#include "app/quiz.h"
#include "platform/web/failure_names.h"
#include "platform/web/page_file.h"
#include "platform/web/web_platform.h"
#include "sentences/profile.h"
#include "sentences/sentence_file.h"

namespace {

// The page's file, which the program finds as default.dat beside it. `bytes`
// was allocated with malloc, and the file now owns it; `failure` is empty
// when the file was read, else the page's name for why not (failure_names.h),
// with `detail` in the browser's or the page's words.
pelmora::PageFile GiveFile(pelmora::Platform& platform, const char16_t* display, char* bytes, std::size_t size,
                           const char16_t* failure, const char16_t* detail) {
  pelmora::PageFile file(pelmora::SentenceFilePath(platform), display);
  if (*failure == u'\0') {
    file.Give(pelmora::FileContent(std::string_view(bytes, size), std::shared_ptr<char>(bytes, std::free)));
  } else {
    std::free(bytes);
    file.Fail(pelmora::FileFailureNamed(failure).value_or(pelmora::FileFailure::kUnreadable), detail);
  }
  return file;
}

}  // namespace

extern "C" {

// The largest sentence file the program reads: the page reads no further.
EMSCRIPTEN_KEEPALIVE double pelmora_file_limit() { return static_cast<double>(pelmora::ProfileFile::kMaxBytes); }

// Plays one quiz on the file; returns the status End was given: 0 after a
// played quiz, 1 after an error box.
EMSCRIPTEN_KEEPALIVE int pelmora_play(const char16_t* display, char* bytes, std::size_t size, const char16_t* failure,
                                      const char16_t* detail) {
  pelmora::WebPlatform platform;
  try {
    const pelmora::PageFile file = GiveFile(platform, display, bytes, size, failure, detail);
    pelmora::frmPelmora(platform, file).Form_Load();
  } catch (const pelmora::ProgramEnd& end) {
    return end.status;
  }
  return 0;  // Form_Load always ends the program
}

// The --check report on the file, lines ending in CR LF, NUL-ended in memory
// the caller frees.
EMSCRIPTEN_KEEPALIVE char16_t* pelmora_check(const char16_t* display, char* bytes, std::size_t size, const char16_t* failure,
                                             const char16_t* detail) {
  pelmora::WebPlatform platform;
  const pelmora::PageFile file = GiveFile(platform, display, bytes, size, failure, detail);
  const pelmora::CheckReport report = pelmora::CheckCommand(platform, file);
  const std::size_t units = report.text.size() + 1;
  auto* copy = static_cast<char16_t*>(std::malloc(units * sizeof(char16_t)));
  std::memcpy(copy, report.text.c_str(), units * sizeof(char16_t));
  return copy;
}

}  // extern "C"
