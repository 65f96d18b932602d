#include "platform/web/web_platform.h"

#include <emscripten.h>

#include <cstdlib>

#include "text/visible_text.h"

// The boxes are drawn by the page's script (Module.pelmoraBoxes, see
// web/quiz.js). Texts go there as UTF-16 with their lengths; the reply comes
// back NUL-ended, in memory the caller frees.
// clang-format off
EM_ASYNC_JS(char16_t*, AskInPage, (const char16_t* prompt, int prompt_size, const char16_t* title, int title_size), {
  const text = (at, size) => new TextDecoder('utf-16le').decode(HEAPU8.subarray(at, at + 2 * size));
  const reply = await Module.pelmoraBoxes.ask(text(prompt, prompt_size), text(title, title_size));
  const size = (reply.length + 1) * 2;
  const copy = _malloc(size);
  stringToUTF16(reply, copy, size);
  return copy;
});

EM_ASYNC_JS(void, TellInPage, (const char16_t* message, int message_size, const char16_t* title, int title_size, int icon), {
  const text = (at, size) => new TextDecoder('utf-16le').decode(HEAPU8.subarray(at, at + 2 * size));
  await Module.pelmoraBoxes.tell(text(message, message_size), text(title, title_size), ['info', 'warning', 'error'][icon]);
});
// clang-format on

namespace pelmora {
namespace {

enum Icon { kInformation, kExclamation, kError };

// Controls in a sentence or an address are shown as on a terminal; CR LF
// breaks a line.
std::u16string Shown(const std::u16string& text) { return VisibleLines(text, u"\n"); }

}  // namespace

std::u16string WebPlatform::Ask(const std::u16string& prompt, const std::u16string& title) {
  const std::u16string shown_prompt = Shown(prompt);
  const std::u16string shown_title = Shown(title);
  char16_t* reply = AskInPage(shown_prompt.data(), static_cast<int>(shown_prompt.size()), shown_title.data(),
                              static_cast<int>(shown_title.size()));
  std::u16string text(reply);
  std::free(reply);
  return text;
}

void WebPlatform::Tell(const std::u16string& message, Notice notice, const std::u16string& title) {
  const std::u16string shown_message = Shown(message);
  const std::u16string shown_title = Shown(title);
  TellInPage(shown_message.data(), static_cast<int>(shown_message.size()), shown_title.data(),
             static_cast<int>(shown_title.size()), notice == Notice::kWarning ? kExclamation : kInformation);
}

void WebPlatform::ReportError(const std::u16string& message, const std::u16string& title) {
  const std::u16string shown_message = Shown(message);
  const std::u16string shown_title = Shown(title);
  TellInPage(shown_message.data(), static_cast<int>(shown_message.size()), shown_title.data(),
             static_cast<int>(shown_title.size()), kError);
}

void WebPlatform::End(int status) { throw ProgramEnd{status}; }

}  // namespace pelmora
