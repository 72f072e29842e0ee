/*
 * Breaks a string into lines, then measures or draws them with cairo. MeasureText and DrawText
 * both go through Layout, so the same flags and width give the same breaks in both. Layout works
 * on the caller's bytes with the accelerator marks taken out; conversion for Symbol fonts happens
 * only when a line is measured or shown, so Line::underline counts bytes of the unconverted text.
 */
#include "platform/desktop/paint/text.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/desktop/paint/symbol_font.h"

namespace desktop {

namespace {

struct Line {
    std::string text;
    int underline = -1; // byte offset of the accelerator character, or -1
};

cairo_font_extents_t Extents(const Typeface& font) {
    cairo_font_extents_t e;
    cairo_scaled_font_extents(ScaledFontFor(font), &e);
    return e;
}

// The text as drawn: Symbol-font codes become the characters they show.
std::string Shown(const Typeface& font, std::string_view text) {
    return IsSymbolFont(font) ? SymbolTextToUtf8(text) : std::string(text);
}

// Uses the advance, not the inked extent, so trailing spaces count and the width of a prefix tells
// where the next character starts.
int ShownWidth(const Typeface& font, const std::string& shown) {
    cairo_text_extents_t e;
    cairo_scaled_font_text_extents(ScaledFontFor(font), shown.c_str(), &e);
    return int(std::lround(e.x_advance));
}

// With accelerators on, "Save &As" becomes "Save As" with underline 5, and "A && B" becomes "A &
// B" with none. Only the first mark sets the underline, later ones are just dropped, and an '&' at
// the very end stays as text.
Line StripAccelerator(std::string_view text, bool accelerators) {
    Line line;
    if (!accelerators) {
        line.text = text;
        return line;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&' && line.underline < 0)
                line.underline = int(line.text.size());
        }
        line.text.push_back(text[i]);
    }
    return line;
}

// Splits at line breaks, then wraps words to maxWidth.
std::vector<Line> Layout(const Typeface& font, std::string_view text, unsigned flags, int maxWidth) {
    std::vector<Line> lines;
    auto addParagraph = [&](std::string_view para) {
        Line whole = StripAccelerator(para, flags & kAccelerators);
        // Without a positive maxWidth the paragraph stays whole. An empty paragraph passes as well
        // and yields an empty line, so blank lines keep their height.
        if (!(flags & kWordWrap) || maxWidth <= 0 || ShownWidth(font, Shown(font, whole.text)) <= maxWidth) {
            lines.push_back(whole);
            return;
        }
        // Greedy: each line takes as many words as fit (at least one).
        const std::string& t = whole.text;
        size_t start = 0;
        while (start < t.size()) {
            size_t fit = std::string::npos;
            for (size_t pos = start;;) {
                size_t space = t.find(' ', pos);
                size_t end = space == std::string::npos ? t.size() : space;
                // While fit is npos nothing has been accepted for this line, so the first word is
                // taken unmeasured: one wider than maxWidth gets its own line and the outer loop
                // still advances.
                if (fit != std::string::npos &&
                    ShownWidth(font, Shown(font, t.substr(start, end - start))) > maxWidth)
                    break;
                fit = end;
                if (end == t.size())
                    break;
                pos = end + 1;
            }
            Line piece{t.substr(start, fit - start), -1};
            // Rebases the offset to the piece that holds it: "Save &As" broken after "Save" has
            // underline 5, the second piece starts at 5, and its underline becomes 0.
            if (whole.underline >= int(start) && whole.underline < int(fit))
                piece.underline = whole.underline - int(start);
            lines.push_back(piece);
            start = fit;
            while (start < t.size() && t[start] == ' ')
                ++start;
        }
    };
    if (flags & kSingleLine) {
        addParagraph(text);
        return lines;
    }
    size_t start = 0;
    for (;;) {
        size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? text.npos : nl - start);
        if (!para.empty() && para.back() == '\r')
            para.remove_suffix(1);
        addParagraph(para);
        if (nl == std::string_view::npos)
            break;
        start = nl + 1;
    }
    return lines;
}

void SetSource(cairo_t* cr, Rgb c) {
    cairo_set_source_rgb(cr, c.r() / 255.0, c.g() / 255.0, c.b() / 255.0);
}

} // namespace

int Ascent(const Typeface& font) {
    return int(std::lround(Extents(font).ascent));
}

int LineHeight(const Typeface& font) {
    auto e = Extents(font);
    // Rounds each part by itself so the line is Ascent plus a whole descent: 10.6 and 2.6 give 11
    // + 3 = 14, where rounding the sum would give 13.
    return int(std::lround(e.ascent) + std::lround(e.descent));
}

int TextWidth(const Typeface& font, std::string_view text) {
    return ShownWidth(font, Shown(font, text));
}

TextSize MeasureText(const Typeface& font, std::string_view text, unsigned flags, int maxWidth) {
    auto lines = Layout(font, text, flags, maxWidth);
    TextSize size;
    for (const auto& line : lines)
        size.w = std::max(size.w, ShownWidth(font, Shown(font, line.text)));
    size.h = int(lines.size()) * LineHeight(font);
    return size;
}

void DrawText(Painter& painter, const Typeface& font, Rgb color, const Rect& box, std::string_view text,
              unsigned flags) {
    cairo_t* cr = painter.cr();
    auto lines = Layout(font, text, flags, box.w);
    int lineHeight = LineHeight(font), ascent = Ascent(font);
    int total = int(lines.size()) * lineHeight;
    int y = box.y;
    // kVCenter wins over kBottom. With either, text taller than the box starts above it, and
    // nothing here clips.
    if (flags & kVCenter)
        y = box.y + (box.h - total) / 2;
    else if (flags & kBottom)
        y = box.bottom() - total;
    cairo_set_scaled_font(cr, ScaledFontFor(font));
    for (const auto& line : lines) {
        std::string shown = Shown(font, line.text);
        int width = ShownWidth(font, shown);
        int x = box.x;
        if ((flags & kAlignMask) == kAlignCenter)
            x = box.x + (box.w - width) / 2;
        else if ((flags & kAlignMask) == kAlignRight)
            x = box.right() - width;
        int baseline = y + ascent;
        SetSource(cr, color);
        cairo_move_to(cr, x, baseline);
        cairo_show_text(cr, shown.c_str());
        if (font.underline)
            painter.HLine(x, baseline + 1, width, color);
        if (font.strikeOut)
            painter.HLine(x, baseline - ascent / 3, width, color);
        if (line.underline >= 0 && size_t(line.underline) < line.text.size()) {
            // The mark spans one whole character: len grows over UTF-8 continuation bytes
            // (10xxxxxx), so a two-byte letter is underlined at its full width.
            int before = TextWidth(font, line.text.substr(0, size_t(line.underline)));
            size_t len = 1;
            while (line.underline + len < line.text.size() &&
                   (static_cast<unsigned char>(line.text[line.underline + len]) & 0xC0) == 0x80)
                ++len;
            int charWidth = TextWidth(font, line.text.substr(size_t(line.underline), len));
            painter.HLine(x + before, baseline + 1, charWidth, color);
        }
        y += lineHeight;
    }
}

void DrawDisabledText(Painter& painter, const Typeface& font, const Rect& box, std::string_view text,
                      unsigned flags) {
    DrawText(painter, font, colors::kBtnHighlight, box.Offset(1, 1), text, flags);
    DrawText(painter, font, colors::kBtnShadow, box, text, flags);
}

} // namespace desktop
