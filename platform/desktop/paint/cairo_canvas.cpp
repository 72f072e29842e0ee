/*
 * Carries out the component library's drawing calls with the screen's painter. Each call turns the
 * canvas's current pen, brush and font into plain colours, widths and a Typeface, then hands the
 * shape to the painter. Pen and FillBrush decide whether there is an outline or a fill at all, and
 * the shape methods build on their answers. Line drawing and TextOut also move the canvas's pen
 * position, so the order of those calls matters to the caller.
 */
#include "platform/desktop/paint/cairo_canvas.h"

#include <algorithm>
#include <cstdlib>

#include "platform/desktop/paint/glyphs.h"
#include "platform/desktop/paint/text.h"

namespace desktop {

Typeface TypefaceOf(const vcl::TFont& font) {
    auto style = font.Style();
    return Typeface{font.Name(),
                    font.Height(),
                    style.Contains(vcl::fsBold),
                    style.Contains(vcl::fsItalic),
                    style.Contains(vcl::fsUnderline),
                    style.Contains(vcl::fsStrikeOut)};
}

// Right and bottom are exclusive edges, so width and height are plain differences: left 2 and
// right 10 cover 8 pixels, 2 to 9.
Rect RectOf(const vcl::TRect& r) {
    return Rect{r.Left, r.Top, r.Width(), r.Height()};
}

// Returns false for a clear pen and then leaves both outputs untouched, so callers must test the
// result before they use them. A width of 0 counts as 1, the thinnest line.
bool CairoCanvas::Pen(Rgb* color, int* width) const {
    // The base class has to be named: this class's own Pen hides the inherited accessor.
    if (vcl::TCanvas::Pen()->Style() == vcl::psClear)
        return false;
    *color = ResolveColor(vcl::TCanvas::Pen()->Color());
    *width = std::max(1, vcl::TCanvas::Pen()->Width());
    return true;
}

bool CairoCanvas::FillBrush(Rgb* color) const {
    if (Brush()->Style() == vcl::bsClear)
        return false;
    *color = ResolveColor(Brush()->Color());
    return true;
}

void CairoCanvas::PenLine(vcl::TPoint from, vcl::TPoint to) {
    Rgb color;
    int width;
    if (!Pen(&color, &width) || from == to)
        return;
    // A bevel's lines mostly lie outside what is being repainted (the LEDs inside its panel).
    Rect reach = Rect{std::min(from.X, to.X), std::min(from.Y, to.Y), std::abs(to.X - from.X) + 1,
                      std::abs(to.Y - from.Y) + 1}
                     .Inflate(width);
    if (!reach.Intersects(painter_.ClipBounds()))
        return;
    // Pull the end back one pixel along the line: the end point is not drawn.
    int dx = to.X - from.X, dy = to.Y - from.Y;
    // At least 1, because equal points have already returned, so the division below cannot be by
    // zero. From (0, 0) to (10, 5) there are 10 steps and the last point is (9, 4). A line one
    // step long shrinks to its starting pixel.
    int steps = std::max(std::abs(dx), std::abs(dy));
    vcl::TPoint last{from.X + dx * (steps - 1) / steps, from.Y + dy * (steps - 1) / steps};
    painter_.Line(Point{from.X, from.Y}, Point{last.X, last.Y}, color, width);
}

// The pen position moves to the full end point even though that pixel is not drawn: the next
// LineTo starts there and draws it. It moves with a clear pen too.
void CairoCanvas::LineTo(int x, int y) {
    PenLine(PenPos(), {x, y});
    SetPenPos({x, y});
}

void CairoCanvas::Polyline(std::span<const vcl::TPoint> points) {
    // Each joint is drawn by the segment that starts at it; only the very last point stays
    // undrawn. Fewer than two points draw nothing, and the pen position is left alone.
    for (size_t i = 1; i < points.size(); ++i)
        PenLine(points[i - 1], points[i]);
}

void CairoCanvas::FillRect(const vcl::TRect& rect) {
    Rgb color;
    if (FillBrush(&color))
        painter_.Fill(RectOf(rect), color);
}

void CairoCanvas::FrameRect(const vcl::TRect& rect) {
    // The frame takes the brush's colour, not the pen's, as FrameRect does on the platform.
    painter_.Frame(RectOf(rect), ResolveColor(Brush()->Color()));
}

void CairoCanvas::Rectangle(int left, int top, int right, int bottom) {
    Rect r{left, top, right - left, bottom - top};
    Rgb fill, pen;
    int width;
    bool filled = FillBrush(&fill);
    if (!Pen(&pen, &width)) {
        if (filled)
            painter_.Fill(r, fill);
        return;
    }
    // Two fills where a frame and a fill take five: an LED is a framed rectangle, and a meter
    // repaints hundreds of them a second.
    if (filled) {
        // The order matters: the pen colour covers everything, then the fill covers all but a
        // border. With width 2, a 20 x 10 rectangle at (0, 0) gets a 16 x 6 fill at (2, 2).
        painter_.Fill(r, pen);
        painter_.Fill(r.Inflate(-width), fill);
        return;
    }
    // With a clear brush the inside must keep its pixels, so the outline is built from nested
    // one-pixel frames going inward: a 10 x 10 rectangle with width 3 gets frames of 10, 8 and 6.
    for (int i = 0; i < width; ++i)
        painter_.Frame(r.Inflate(-i), pen);
}

void CairoCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
    Rgb fill, pen;
    int width = 0;
    bool filled = FillBrush(&fill), outlined = Pen(&pen, &width);
    // The painter takes one radius, while the canvas gives the corner's full width and height. The
    // smaller is halved: 8 and 6 give a radius of 3. A null colour leaves out that part of the
    // shape.
    painter_.RoundRect(Rect{left, top, right - left, bottom - top}, std::min(cornerWidth, cornerHeight) / 2,
                       filled ? &fill : nullptr, outlined ? &pen : nullptr, outlined ? width : 0);
}

void CairoCanvas::Ellipse(int left, int top, int right, int bottom) {
    Rgb fill, pen;
    int width = 0;
    bool filled = FillBrush(&fill), outlined = Pen(&pen, &width);
    painter_.Ellipse(Rect{left, top, right - left, bottom - top}, filled ? &fill : nullptr,
                     outlined ? &pen : nullptr, outlined ? width : 0);
}

void CairoCanvas::TextOut(int x, int y, const std::string& text) {
    Typeface font = TypefaceOf(*Font());
    // The namespace is needed because the member TextWidth hides the free function of that name.
    int width = desktop::TextWidth(font, text), height = LineHeight(font);
    Rgb background;
    if (FillBrush(&background))
        painter_.Fill(Rect{x, y, width, height}, background);
    DrawText(painter_, font, ResolveColor(Font()->Color()), Rect{x, y, width, height}, text, kSingleLine);
    // Text output leaves the pen position at the right end of the text, so a caller can go on from
    // there.
    SetPenPos({x + width, y});
}

void CairoCanvas::TextRect(const vcl::TRect& rect, int x, int y, const std::string& text) {
    PainterScope scope(painter_);
    // The clip limits both background and text to rect. The fill covers the whole of rect, not
    // just the text as in TextOut, and the pen position does not move.
    painter_.Clip(RectOf(rect));
    Rgb background;
    if (FillBrush(&background))
        painter_.Fill(RectOf(rect), background);
    Typeface font = TypefaceOf(*Font());
    DrawText(painter_, font, ResolveColor(Font()->Color()),
             Rect{x, y, std::max(rect.Right - x, desktop::TextWidth(font, text)), LineHeight(font)}, text,
             kSingleLine);
}

int CairoCanvas::TextWidth(const std::string& text) {
    return desktop::TextWidth(TypefaceOf(*Font()), text);
}

// The text plays no part: the height is that of one line in the current font.
int CairoCanvas::TextHeight(const std::string&) {
    return LineHeight(TypefaceOf(*Font()));
}

void CairoCanvas::Draw(int x, int y, const win::IconImage& image) {
    DrawIconImage(painter_, image, Rect{x, y, image.width, image.height});
}

} // namespace desktop
