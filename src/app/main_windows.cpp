// ペルモラ on Windows: one quiz on a Japanese sentence per start, in the
// system's own dialogs. It has no main window; apart from --help, --version
// and --check it ignores its command line.
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/file_check.h"
#include "app/quiz.h"
#include "platform/file.h"
#include "platform/win32/message_box.h"
#include "platform/win32/report_output.h"
#include "platform/win32/win32_platform.h"
#include "text/utf.h"

#include <windows.h>

namespace {

int Answer(std::string_view text) {
  const std::u16string title(pelmora::frmPelmora::Caption);
  return pelmora::ShowMessageBox(pelmora::DecodeUtf8(text), title, pelmora::Notice::kInformation,
                                 pelmora::BoxFont::kMessage)
             ? 0
             : 1;
}

// The report goes where the player can read it (report_output.h), line by
// line as the check finds its findings.
int Check(const pelmora::FileSystem& files) {
  pelmora::Win32Platform platform;
  pelmora::ReportOutput output;
  const int status =
      pelmora::CheckCommand(platform, files, [&](std::u16string_view piece) { return output.Write(piece); });
  return output.Finish(status, std::u16string(pelmora::frmPelmora::Caption));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // A program without a console: the answer shows in a box of its own, which
  // a start from a shortcut, Explorer or a command prompt all bring to sight.
  const pelmora::SystemFileSystem files;
  switch (pelmora::ParseCommandLine(__argc, __wargv)) {
    case pelmora::Command::kHelp: return Answer(pelmora::HelpText());
    case pelmora::Command::kVersion: return Answer(pelmora::VersionText());
    case pelmora::Command::kCheck: return Check(files);
    case pelmora::Command::kPlay: break;
  }
  pelmora::Win32Platform platform;
  pelmora::frmPelmora(platform, files).Form_Load();  // ends the program: nothing after it runs
  return 0;
}
