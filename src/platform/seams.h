// The pieces of the program that differ from one system to the next. Each is
// declared in src/platform/ and defined once for each system, in that
// system's folder; the build file of the system (cmake/posix.cmake,
// cmake/windows.cmake, cmake/web.cmake) picks the folder, and no portable
// code asks which system it runs on. A new system is a new folder here, its
// start-up in app/, and its build file with a branch in CMakeLists.txt.
//
//   seam                     POSIX                  Win32                 web
//   DecodeCp932              posix/cp932_posix      win32/cp932_windows   web/cp932_web
//     (text/cp932.h)
//   DecodeSystemText (below) posix/locale_text      win32/system_text_    web/system_text_web
//                                                   windows
//   HelpText (below)         posix/help_posix       win32/help_windows    none: no command line
//   CheckAdvice (below)      posix/help_posix       win32/help_windows    web/help_web
//   FileSystem (file.h):     posix/file_posix       win32/file_windows    web/page_file
//     ReadWholeFile,         (SystemFileSystem)     (SystemFileSystem)    (PageFile, made by
//     DisplayPath                                                         main_web for each start)
//   SystemServices::         posix/system_posix     win32/system_windows  web/system_web
//     ExecutablePath (system_platform.h)
//   the dialogs: Ask, Tell,  qt/qt_platform         win32/win32_platform  the page's own
//     ReportError            or terminal/terminal_platform                (web/quiz.js), which
//     (platform.h)                                                         steps through the
//                                                                          Quiz (app/main_web)
//   start-up                 app/main_posix         app/main_windows      app/main_web
//   RunCatchingTheUnforeseen app/unforeseen_catch   app/unforeseen_catch  app/unforeseen_web
//     (app/unforeseen.h)                                                  (built without exceptions)
//   where --check's report   posix/report_output    win32/report_output   the page (main_web)
//     goes (its ReportOutput)
//
// On POSIX, qt/qt_platform_choice decides between the Qt and the terminal
// dialogs. The tests' own code page 932 encoder has the same three forms
// (tests/unit/posix, win32, web).
#pragma once

#include <string>
#include <string_view>

namespace pelmora {

// Decodes text that the system hands over as bytes, such as the description
// of an error, from the system's own character set: the locale's on POSIX
// (UTF-8 where the locale names plain ASCII), the ANSI code page on Windows,
// UTF-8 on the web. A byte that starts no valid character becomes U+FFFD
// (on Windows, what the system puts for it).
std::u16string DecodeSystemText(std::string_view bytes);

// What --help answers, worded for the system, in Japanese where the user's
// language is Japanese and in English otherwise: UTF-8, lines ending in "\n".
std::string_view HelpText();

// The sentence that ends a notice of a sentence file with nothing to play:
// where its author learns what to mend (pelmora --check, or the web's page
// for authors).
std::u16string_view CheckAdvice();

}  // namespace pelmora
