// The Symbol font's encoding: its character codes 0x20 to 0xFE stand for Greek letters, mathematical
// signs and the pieces of large brackets. Text in that font is mapped to the Unicode characters it
// shows and drawn with a font that has them.
#pragma once

#include <string>
#include <string_view>

namespace desktop {

// The Unicode character that a Symbol-font code shows (the code itself when it has no mapping).
char32_t SymbolToUnicode(unsigned char code);

// Maps a text written in the Symbol font to UTF-8. Each character of the text is taken as a code: a
// UTF-8 sequence below U+0100 as its code point, and a byte that is no valid UTF-8 as itself.
std::string SymbolTextToUtf8(std::string_view text);

} // namespace desktop
