/*
 * Passes text through VisibleLines, then the locale's Charset, then WriteAndFlush; the first
 * nonzero error is kept and blocks later writes.
 */
#include "platform/posix/report_output.h"

#include "platform/posix/stream_write.h"
#include "text/visible_text.h"

namespace pelmora {

ReportOutput::ReportOutput(std::FILE* out) : out_(out), charset_(LocaleCharset()) {}

bool ReportOutput::Write(std::u16string_view text) {
  if (error_ != 0) return false;
  error_ = WriteAndFlush(out_, charset_->Encode(VisibleLines(text, u"\n")));
  return error_ == 0;
}

}  // namespace pelmora
