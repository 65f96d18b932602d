#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/system_platform.h"

// The program's address: the page's, without its query and fragment, whose
// "/" would be taken for a folder's; under node (tests), the script's path.
// Returned as UTF-8 in memory the caller frees; null when there is none.
// clang-format off
EM_JS(char*, ProgramAddress, (), {
  const address = typeof location === 'object' ? location.href.replace(/[?#].*$/s, "")
                                               : require('path').resolve(process.argv[1]);
  const size = lengthBytesUTF8(address) + 1;
  const text = _malloc(size);
  if (!text) return 0;
  stringToUTF8(address, text, size);
  return text;
});
// clang-format on

namespace pelmora {

std::filesystem::path SystemServices::ExecutablePath() {
  char* address = ProgramAddress();
  if (address == nullptr) std::abort();  // as a failed new stops this build, which has no exceptions
  std::string path(address);
  std::free(address);
  return path;
}

}  // namespace pelmora
