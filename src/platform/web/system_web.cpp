#include <cstdlib>
#include <string>

#include "platform/system_platform.h"
#include "platform/web/page_imports.h"

namespace pelmora {

std::filesystem::path SystemServices::ExecutablePath() {
  char* address = pelmora_program_address();
  if (address == nullptr) std::abort();  // as a failed new stops this build, which has no exceptions
  std::string path(address);
  std::free(address);
  return path;
}

}  // namespace pelmora
