// Where pelmora --check writes its report on POSIX: a stream (standard
// output), in the character set of the locale, each piece flushed as it
// comes, so that a failed write shows at once: a full disk, a file-size
// limit (once SIGXFSZ is ignored), a reader that went away.
#pragma once

#include <cstdio>
#include <memory>
#include <string_view>

#include "platform/posix/charset.h"

namespace pelmora {

class ReportOutput {
 public:
  explicit ReportOutput(std::FILE* out);

  // Writes text whose lines end in CR LF, with LF line ends. Returns false,
  // and writes nothing more, once a write has failed.
  bool Write(std::u16string_view text);

  // 0, or the errno of the write that failed.
  int error() const { return error_; }

 private:
  std::FILE* out_;
  std::unique_ptr<Charset> charset_;
  int error_ = 0;
};

}  // namespace pelmora
