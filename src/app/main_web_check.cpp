// The authors' page (check.html): the report of pelmora --check on the file
// the page hands over. A program of its own, so that the quiz's page loads
// none of the check.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/file_check.h"
#include "app/page_start.h"
#include "platform/system_platform.h"

// The report on the file, lines ending in CR LF, NUL-ended in memory the
// caller frees; null when there is no memory left for it.
extern "C" EMSCRIPTEN_KEEPALIVE char16_t* pelmora_check(const char16_t* display, char* bytes, std::size_t size,
                                                        const char16_t* failure, const char16_t* detail) {
  const std::filesystem::path executable = pelmora::SystemServices().ExecutablePath();
  const pelmora::PageFile file = pelmora::GiveFile(executable, display, bytes, size, failure, detail);
  const pelmora::CheckReport report = pelmora::CheckCommand(executable, file);
  const std::size_t units = report.text.size() + 1;
  auto* copy = static_cast<char16_t*>(std::malloc(units * sizeof(char16_t)));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, report.text.c_str(), units * sizeof(char16_t));
  return copy;
}
