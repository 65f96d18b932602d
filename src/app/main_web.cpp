// ペルモラ in a web page. The page's script fetches the sentence file (or
// reads the one the player chose) and calls in here for each start of a
// quiz, which the page steps through as it shows each box.
#include <emscripten.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/page_start.h"
#include "app/quiz.h"
#include "platform/system_platform.h"
#include "sentences/sentence_file.h"

namespace {

// Box kinds as the page knows them.
enum PageBox { kEnded = -1, kQuestion, kInformation, kWarning, kError };

// A box's text for the page, which breaks lines at LF: the quiz has made
// the text inert already, so only its CR LF line ends change.
std::u16string PageLines(std::u16string_view text) {
  std::u16string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!(text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')) lines += text[i];
  }
  return lines;
}

}  // namespace

// One start on the page: its file, the quiz, which the page steps through
// box by box (web/quiz.js), and the texts of the box it shows.
struct PageQuiz {
  pelmora::SystemServices services;
  std::optional<pelmora::PageFile> file;
  std::optional<pelmora::Quiz> quiz;
  std::u16string text;   // the box's texts as the page shows them: LF for
  std::u16string title;  // each CR LF
};

extern "C" {

// Starts one quiz on the file: seeds, reads and draws, up to its first box.
// The page then shows each box (pelmora_box) and gives the player's reply
// (pelmora_reply), until the quiz ends (pelmora_finish).
EMSCRIPTEN_KEEPALIVE PageQuiz* pelmora_play(const char16_t* display, char* bytes, std::size_t size,
                                            const char16_t* failure, const char16_t* detail) {
  auto start = std::make_unique<PageQuiz>();
  const std::filesystem::path executable = start->services.ExecutablePath();
  start->file.emplace(pelmora::GiveFile(executable, display, bytes, size, failure, detail));
  start->services.Seed();
  start->quiz.emplace(start->services,
                      [&] { return pelmora::SentenceFile::Open(*start->file, pelmora::SentenceFilePath(executable)); });
  return start.release();
}

// The kind of box the quiz waits on (PageBox), its texts then in
// pelmora_box_text and pelmora_box_title; kEnded once the quiz has ended.
EMSCRIPTEN_KEEPALIVE int pelmora_box(PageQuiz* start) {
  const pelmora::Box* box = start->quiz->box();
  if (box == nullptr) return kEnded;
  start->text = PageLines(box->text);
  start->title = PageLines(box->title);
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

}  // extern "C"
