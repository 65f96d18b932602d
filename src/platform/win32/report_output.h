// Where a report for the player (pelmora --check's) goes on Windows, given
// piece by piece as it is made:
// - standard output sent to a file or a pipe (`> report.txt`, `| more`):
//   there, in the code page of the console the program was started from, as
//   Windows' own console tools write (on Japanese Windows, code page 932), so
//   that type, more, findstr and Notepad read it right; a character the code
//   page cannot hold becomes the code page's default character ("?"). Where
//   that code page has no Japanese at all (the report's own words are
//   Japanese), UTF-8 with a byte order mark, which Notepad reads;
// - standard output a console: written to it as it is (Unicode);
// - no standard output, but started from a command prompt: its console;
// - else (a shortcut, the Run box): a message box that scrolls, and from
//   which the report can be copied, once the report is whole.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace pelmora {

class ReportOutput {
 public:
  // Chooses the destination from the program's standard output.
  ReportOutput();
  ReportOutput(const ReportOutput&) = delete;
  ReportOutput& operator=(const ReportOutput&) = delete;

  // The next piece of the report; lines end in CR LF. Returns false, and
  // writes nothing more, once a write has failed.
  bool Write(std::u16string_view piece);

  // Ends the report, showing it under the title where it goes into a box
  // (with a warning icon for a status other than 0). Returns the exit status:
  // `status`, or 1 when the report could not be written whole.
  int Finish(int status, const std::u16string& title);

 private:
  enum class Destination { kBytes, kConsole, kBox };

  void Emit(std::u16string_view text);
  void ToBytes(std::u16string_view text);
  void ToConsole(std::u16string_view text);

  Destination destination_ = Destination::kBox;
  HANDLE out_ = nullptr;
  bool own_handle_ = false;  // the console opened here, closed at the end
  UINT code_page_ = CP_ACP;
  char16_t pending_ = 0;  // the first half of a surrogate pair, whose second is in the next piece
  bool failed_ = false;
  std::u16string collected_;  // for the box
};

}  // namespace pelmora
