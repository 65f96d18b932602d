#include "platform/terminal/terminal_platform.h"

#include <langinfo.h>
#include <unistd.h>

#include <optional>
#include <stdexcept>
#include <string_view>

namespace pelmora {
namespace {

std::unique_ptr<Charset> LocaleCharset() {
  const std::string_view codeset = ::nl_langinfo(CODESET);
  // The C locale names plain ASCII, which cannot hold the quiz's text.
  if (!codeset.empty() && codeset != "ANSI_X3.4-1968" && codeset != "ASCII") {
    try {
      return std::make_unique<Charset>(std::string(codeset));
    } catch (const std::runtime_error&) {
      // A character set iconv does not know: fall back to UTF-8.
    }
  }
  return std::make_unique<Charset>("UTF-8");
}

// A byte the locale's character set cannot read becomes a lone surrogate,
// which no sentence holds, so such a reply is always wrong.
char16_t Undecodable(unsigned char byte) { return static_cast<char16_t>(0xDC00 + byte); }

std::u16string WithLineFeeds(std::u16string text) {
  for (std::size_t at; (at = text.find(u"\r\n")) != std::u16string::npos;) text.erase(at, 1);
  return text;
}

}  // namespace

TerminalPlatform::TerminalPlatform(std::FILE* in, std::FILE* out, std::FILE* err)
    : in_(in),
      out_(out),
      err_(err),
      interactive_(::isatty(::fileno(in)) == 1),
      charset_(LocaleCharset()) {}

std::u16string TerminalPlatform::Ask(const std::u16string& prompt, const std::u16string& title) {
  Write(out_, u"\n" + title + u"\n" + WithLineFeeds(prompt) + u"\n> ");
  const std::optional<std::string> line = ReadLine();
  return line ? charset_->Decode(*line, Undecodable) : std::u16string();
}

void TerminalPlatform::Tell(const std::u16string& message, int style, const std::u16string& title) {
  const std::u16string mark = style == MB_ICONEXCLAMATION ? u"[!] " : u"[i] ";
  Write(out_, u"\n" + mark + title + u"\n" + WithLineFeeds(message) + u"\n");
  if (!interactive_) return;
  Write(out_, u"[ OK ] ");
  ReadLine();
}

void TerminalPlatform::ReportError(const std::u16string& message, const std::u16string&) {
  Write(err_, WithLineFeeds(message) + u"\n");
}

std::optional<std::string> TerminalPlatform::ReadLine() {
  std::string line;
  for (int c; (c = std::fgetc(in_)) != EOF;) {
    if (c == '\n') break;
    line.push_back(static_cast<char>(c));
  }
  if (line.empty() && std::feof(in_)) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();  // a CR LF line end
  return line;
}

void TerminalPlatform::Write(std::FILE* stream, const std::u16string& text) {
  const std::string bytes = charset_->Encode(text);
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
  std::fflush(stream);
}

}  // namespace pelmora
