// Text on its way to a terminal, made inert: a sentence file must not be able
// to retitle, recolour or otherwise drive the player's terminal.
#pragma once

#include <string>
#include <string_view>

namespace pelmora {

// The C0 controls, DEL and the C1 controls U+0080 to U+009F.
constexpr bool IsControlCharacter(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Shows each control character in caret notation, as `cat -v` does: the C0
// controls as ^@ to ^_ (ESC as ^[, BEL as ^G, LF as ^J), DEL as ^?, and the C1
// controls U+0080 to U+009F as M-^@ to M-^_. Everything else stays as it is.
std::u16string VisibleText(std::u16string_view text);

// Text of lines broken by CR LF, as the dialogs write it: each CR LF becomes
// the line end given, and every other control character, a lone CR or LF
// among them, is shown as VisibleText shows it.
std::u16string VisibleLines(std::u16string_view text, std::u16string_view line_end);

}  // namespace pelmora
