// Text in a box: alignment, line breaks, word wrap, accelerator marks ("&File" underlines the F, "&&"
// is an ampersand), the embossed look of disabled text, and the matching measurements.
#pragma once

#include <string_view>

#include "platform/desktop/paint/fonts.h"
#include "platform/desktop/paint/painter.h"

namespace desktop {

enum TextFlags : unsigned {
    kAlignLeft = 0,
    kAlignCenter = 1,
    kAlignRight = 2,
    kAlignMask = 3,
    kVCenter = 4,
    kBottom = 8,
    kWordWrap = 16,
    kAccelerators = 32,
    kSingleLine = 64,
};

struct TextSize {
    int w = 0;
    int h = 0;
};

int Ascent(const Typeface& font);
// Height of one line: ascent plus descent.
int LineHeight(const Typeface& font);
// Width of one line of text as drawn (accelerator marks are not stripped).
int TextWidth(const Typeface& font, std::string_view text);
// Size of the text laid out with the flags; maxWidth bounds the lines when kWordWrap is set.
TextSize MeasureText(const Typeface& font, std::string_view text, unsigned flags, int maxWidth = 0);

void DrawText(Painter& painter, const Typeface& font, Rgb color, const Rect& box, std::string_view text,
              unsigned flags);
// Disabled text: a highlight copy one pixel down and right under a shadow-coloured one.
void DrawDisabledText(Painter& painter, const Typeface& font, const Rect& box, std::string_view text,
                      unsigned flags);

} // namespace desktop
