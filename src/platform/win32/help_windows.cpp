#include "app/command_line.h"

namespace pelmora {

// A message box wraps the lines of a paragraph itself and expands tabs.
std::string_view HelpText() {
  return
      "Usage: pelmora [--help | --version | --check]\n"
      "\n"
      "ペルモラ, a quiz on Japanese sentences. Each start draws a sentence from default.dat in the "
      "program's folder, hides one of its characters behind \"○\" and asks which character is missing; "
      "then it tells whether the answer is right, shows the whole sentence and ends.\n"
      "\n"
      "--help\tshow this help and end\n"
      "--version\tshow the version and end\n"
      "--check\tlook over the sentence file and tell what keeps a sentence from being asked as written "
      "(in the command prompt it was started from)\n"
      "\n"
      "Every other argument is ignored. readme.txt beside pelmora.exe tells more about the sentence file.\n";
}

}  // namespace pelmora
