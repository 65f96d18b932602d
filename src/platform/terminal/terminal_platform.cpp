#include "platform/terminal/terminal_platform.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

#include "platform/posix/stream_write.h"
#include "text/visible_text.h"

namespace pelmora {
namespace {

// No answer needs more than this; what a longer line holds beyond it is read
// and let go. Kept, it is more than a thousand characters in any character
// set, so a cut answer is as wrong as the whole line.
constexpr std::size_t kKeptBytes = 4096;
// A line this long is no typed reply but a stream without end (/dev/zero,
// say): reading stops there, and the input counts as ended.
constexpr std::size_t kLineBytes = std::size_t{1} << 20;

// A byte the locale's character set cannot read becomes a lone surrogate,
// which no sentence holds, so such a reply is always wrong.
Charset::Replacement Undecodable(std::string_view rest) {
  return {static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(rest[0])), 1};
}

}  // namespace

TerminalPlatform::TerminalPlatform(std::FILE* in, std::FILE* out, std::FILE* err)
    : in_(in),
      out_(out),
      err_(err),
      in_is_terminal_(::isatty(::fileno(in)) == 1),
      out_is_terminal_(::isatty(::fileno(out)) == 1),
      charset_(LocaleCharset()) {
  std::signal(SIGPIPE, SIG_IGN);
}

std::u16string TerminalPlatform::Ask(const std::u16string& prompt, const std::u16string& title) {
  Show(u"\n" + VisibleText(title) + u"\n" + VisibleLines(prompt, u"\n") + u"\n> ");
  const std::optional<std::string> line = ReadLine();
  return line ? charset_->Decode(*line, Undecodable) : std::u16string();
}

void TerminalPlatform::Tell(const std::u16string& message, Notice notice, const std::u16string& title) {
  const std::u16string mark = notice == Notice::kWarning ? u"[!] " : u"[i] ";
  Show(u"\n" + mark + VisibleText(title) + u"\n" + VisibleLines(message, u"\n") + u"\n");
  if (!in_is_terminal_ || input_ended_) return;
  Show(u"[ OK ] Enter キーで進みます ");
  ReadLine();
}

// The notice is one line, whatever the file's path holds.
void TerminalPlatform::ReportError(const std::u16string& message, const std::u16string&) { Warn(message); }

// Nothing is left to tell a failure of standard error to.
void TerminalPlatform::Warn(const std::u16string& line) { Write(err_, VisibleText(line) + u"\n"); }

std::optional<std::string> TerminalPlatform::ReadLine() {
  if (input_ended_) return std::nullopt;
  std::string line;
  std::size_t length = 0;
  int c;
  while ((c = std::fgetc(in_)) != EOF && c != '\n' && length < kLineBytes) {
    ++length;
    if (line.size() < kKeptBytes) line.push_back(static_cast<char>(c));
  }
  if (c != '\n') {
    const int error = std::ferror(in_) ? (errno != 0 ? errno : EIO) : 0;
    input_ended_ = true;
    // Ctrl-D leaves the cursor after the prompt or what was typed, where Enter
    // would have moved it to the next line. Only a terminal shows that echo: a
    // pipe or file gets the same text however the player ended the input.
    // The line that tells of a read error starts on a line of its own.
    if (out_is_terminal_ && (in_is_terminal_ || error != 0)) Show(u"\n");
    if (error != 0) Fail(u"標準入力を読めないため終了します", error);
    if (line.empty()) return std::nullopt;
  }
  if (length == line.size() && !line.empty() && line.back() == '\r') line.pop_back();  // a CR LF line end
  return line;
}

void TerminalPlatform::Show(const std::u16string& text) {
  const int error = Write(out_, text);
  if (error != 0) Fail(u"標準出力に書き込めないため終了します", error);
}

void TerminalPlatform::Fail(const std::u16string& reason, int error) {
  throw DialogError(reason + u"（" + charset_->Decode(std::strerror(error), Undecodable) + u"）。");
}

int TerminalPlatform::Write(std::FILE* stream, const std::u16string& text) {
  return WriteAndFlush(stream, charset_->Encode(text));
}

}  // namespace pelmora
