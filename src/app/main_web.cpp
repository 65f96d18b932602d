// ペルモラ in a web page. The page's script fetches the sentence file (or
// reads the one the player chose) and calls in here for each start: a quiz,
// which the page steps through as it shows each box, or the report of
// pelmora --check for the authors' page.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/file_check.h"
#include "app/quiz.h"
#include "platform/system_platform.h"
#include "platform/web/failure_names.h"
#include "platform/web/page_file.h"
#include "sentences/profile.h"
#include "sentences/sentence_file.h"
#include "text/visible_text.h"

namespace {

// Hands the page's file to the program as default.dat beside it. `bytes`
// was allocated with malloc, and the file now owns it; `failure` is empty
// when the file was read, else the page's name for why not (failure_names.h),
// with `detail` in the browser's or the page's words.
void GiveFile(const std::filesystem::path& executable, const char16_t* display, char* bytes, std::size_t size,
              const char16_t* failure, const char16_t* detail) {
  pelmora::PageFile file{.path = pelmora::SentenceFilePath(executable), .display = display};
  if (*failure == u'\0') {
    file.content = pelmora::FileContent(std::string_view(bytes, size), std::shared_ptr<char>(bytes, std::free));
  } else {
    std::free(bytes);
    file.failure = pelmora::FileFailureNamed(failure).value_or(pelmora::FileFailure::kUnreadable);
    file.detail = detail;
  }
  pelmora::SetPageFile(std::move(file));
}

// Box kinds as the page knows them.
enum PageBox { kEnded = -1, kQuestion, kInformation, kWarning, kError };

}  // namespace

// One start on the page: the quiz, which the page steps through box by box
// (web/quiz.js), and the texts of the box it shows.
struct PageQuiz {
  pelmora::SystemServices services;
  std::optional<pelmora::Quiz> quiz;
  std::u16string text;   // the box's texts as the page shows them: controls
  std::u16string title;  // by their codes, a line break for each CR LF
};

extern "C" {

// The largest sentence file the program reads: the page reads no further.
EMSCRIPTEN_KEEPALIVE double pelmora_file_limit() { return static_cast<double>(pelmora::ProfileFile::kMaxBytes); }

// Starts one quiz on the file: seeds, reads and draws, up to its first box.
// The page then shows each box (pelmora_box) and gives the player's reply
// (pelmora_reply), until the quiz ends (pelmora_finish).
EMSCRIPTEN_KEEPALIVE PageQuiz* pelmora_play(const char16_t* display, char* bytes, std::size_t size,
                                            const char16_t* failure, const char16_t* detail) {
  auto start = std::make_unique<PageQuiz>();
  const std::filesystem::path executable = start->services.ExecutablePath();
  GiveFile(executable, display, bytes, size, failure, detail);
  start->services.Seed();
  start->quiz.emplace(start->services, [&] { return pelmora::SentenceFile(pelmora::SentenceFilePath(executable)); });
  return start.release();
}

// The kind of box the quiz waits on (PageBox), its texts then in
// pelmora_box_text and pelmora_box_title; kEnded once the quiz has ended.
EMSCRIPTEN_KEEPALIVE int pelmora_box(PageQuiz* start) {
  const pelmora::Box* box = start->quiz->box();
  if (box == nullptr) return kEnded;
  start->text = pelmora::VisibleLines(box->text, u"\n");
  start->title = pelmora::VisibleLines(box->title, u"\n");
  switch (box->kind) {
    case pelmora::Box::Kind::kAsk:
      return kQuestion;
    case pelmora::Box::Kind::kTell:
      return box->notice == pelmora::Notice::kWarning ? kWarning : kInformation;
    case pelmora::Box::Kind::kError:
      break;
  }
  return kError;
}
EMSCRIPTEN_KEEPALIVE const char16_t* pelmora_box_text(PageQuiz* start) { return start->text.c_str(); }
EMSCRIPTEN_KEEPALIVE const char16_t* pelmora_box_title(PageQuiz* start) { return start->title.c_str(); }

// The player's reply to the box: the typed text, or empty text.
EMSCRIPTEN_KEEPALIVE void pelmora_reply(PageQuiz* start, const char16_t* reply) { start->quiz->Reply(reply); }

// Ends the start; returns its exit status: 0 after a played quiz, 1 after
// an error box.
EMSCRIPTEN_KEEPALIVE int pelmora_finish(PageQuiz* start) {
  const int status = start->quiz->status();
  delete start;
  return status;
}

// The --check report on the file, lines ending in CR LF, NUL-ended in memory
// the caller frees.
EMSCRIPTEN_KEEPALIVE char16_t* pelmora_check(const char16_t* display, char* bytes, std::size_t size, const char16_t* failure,
                                             const char16_t* detail) {
  const std::filesystem::path executable = pelmora::SystemServices().ExecutablePath();
  GiveFile(executable, display, bytes, size, failure, detail);
  const pelmora::CheckReport report = pelmora::CheckCommand(executable);
  const std::size_t units = report.text.size() + 1;
  auto* copy = static_cast<char16_t*>(std::malloc(units * sizeof(char16_t)));
  std::memcpy(copy, report.text.c_str(), units * sizeof(char16_t));
  return copy;
}

}  // extern "C"
