// Text on its way to a terminal or a dialog, made inert: a sentence file or a
// path must not be able to retitle, recolour or otherwise drive the player's
// terminal, nor hide or reorder what a line shows.
#pragma once

#include <string>
#include <string_view>

namespace pelmora {

// The C0 controls, DEL and the C1 controls U+0080 to U+009F.
constexpr bool IsControlCharacter(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The characters that draw nothing of their own but change how the text
// around them is shown: every format character (general category Cf: the
// bidirectional marks, embeddings, overrides and isolates, the zero-width
// spaces and joiners, U+FEFF, the soft hyphen, the tag characters, ...) and
// the line and paragraph separators U+2028 and U+2029, which break a line
// where no line end is. A bidirectional override reorders the rest of the
// line; the others hide characters or split what belongs together.
bool IsFormatCharacter(char32_t c);

// "U+" and the code point's hexadecimal digits, at least four: U+202E, U+E0041.
std::u16string CodePointText(char32_t c);

// Shows each control character in caret notation, as `cat -v` does: the C0
// controls as ^@ to ^_ (ESC as ^[, BEL as ^G, LF as ^J), DEL as ^?, and the C1
// controls U+0080 to U+009F as M-^@ to M-^_; and each format character as its
// code in angle brackets, <U+202E>. Everything else stays as it is.
std::u16string VisibleText(std::u16string_view text);

// Text of lines broken by CR LF, as the dialogs write it: each CR LF becomes
// the line end given, and every other control character, a lone CR or LF
// among them, is shown as VisibleText shows it.
std::u16string VisibleLines(std::u16string_view text, std::u16string_view line_end);

}  // namespace pelmora
