#include "platform/posix/report_output.h"

#include <cerrno>
#include <string>

#include "text/visible_text.h"

namespace pelmora {

ReportOutput::ReportOutput(std::FILE* out) : out_(out), charset_(LocaleCharset()) {}

bool ReportOutput::Write(std::u16string_view text) {
  if (error_ != 0) return false;
  const std::string bytes = charset_->Encode(VisibleLines(text, u"\n"));
  errno = 0;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out_) == bytes.size();
  // A buffered write can count every byte as written and fail only when it
  // is flushed; the stream's error state tells either.
  if (std::fflush(out_) == 0 && written && !std::ferror(out_)) return true;
  error_ = errno != 0 ? errno : EIO;
  return false;
}

}  // namespace pelmora
