/*
 * Converts text through the locale's character set, looked up anew on each call, so a later
 * setlocale takes effect.
 */
#include "platform/posix/locale_text.h"

#include "platform/posix/charset.h"
#include "platform/seams.h"

namespace pelmora {
namespace {

// Takes one byte, so decoding resumes at the very next.
Charset::Replacement Replaced(std::string_view) { return {u'\uFFFD', 1}; }

}  // namespace

std::string EncodeForLocale(std::u16string_view text) { return LocaleCharset()->Encode(text); }

std::u16string DecodeSystemText(std::string_view bytes) { return LocaleCharset()->Decode(bytes, Replaced); }

}  // namespace pelmora
