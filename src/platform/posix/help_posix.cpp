#include "app/command_line.h"

namespace pelmora {

// A terminal: lines that fit in 80 columns.
std::string_view HelpText() {
  return
      "Usage: pelmora [--help | --version | --check]\n"
      "\n"
      "ペルモラ, a quiz on Japanese sentences. Each start draws a sentence from\n"
      "default.dat in the program's folder, hides one of its characters behind\n"
      "\"○\" and asks which character is missing; then it tells whether the\n"
      "answer is right, shows the whole sentence and ends.\n"
      "\n"
      "With a display (DISPLAY or WAYLAND_DISPLAY set) the quiz opens windows;\n"
      "without one it plays in the terminal and reads the answer from standard\n"
      "input.\n"
      "\n"
      "  --help     show this help and end\n"
      "  --version  show the version and end\n"
      "  --check    look over the sentence file and tell what keeps a sentence\n"
      "             from being asked as written; end with status 0 when the\n"
      "             quiz can be played, 1 when it cannot\n"
      "\n"
      "Every other argument is ignored. The manual page pelmora(1) tells more\n"
      "about the sentence file.\n";
}

}  // namespace pelmora
