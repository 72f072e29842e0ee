// Fonts of the programs mapped to the fonts of this system through fontconfig: "Arial", "MS Sans Serif"
// and the other sans-serif faces of the classic look become Liberation Sans; "Symbol" becomes a font
// that has the characters its codes stand for (symbol_font.h).
#pragma once

#include <cairo.h>
#include <string>

namespace desktop {

struct Typeface {
    std::string name = "MS Sans Serif";
    // The platform's font height: negative = character height in pixels, positive = cell height
    // (character height plus internal leading).
    int height = -11;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    friend bool operator==(const Typeface&, const Typeface&) = default;
};

// The font of captions and message boxes: MS Sans Serif, 8 points.
Typeface SystemFont();

bool IsSymbolFont(const Typeface& font);

// The scaled font that draws the typeface (cached for the process; never null).
cairo_scaled_font_t* ScaledFontFor(const Typeface& font);

// The family name of this system that stands for the platform's face name.
std::string HostFamilyFor(const std::string& faceName);

} // namespace desktop
