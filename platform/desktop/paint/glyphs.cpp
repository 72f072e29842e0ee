/*
 * Paints each glyph at a top-left origin straight onto a Painter, mixing pixel-exact fills and
 * lines with Cairo paths where a smooth edge is wanted. The public functions work out an origin
 * and colours and hand the shape itself to the two file-local helpers, CaptionGlyphAt and Disc, or
 * draw it inline. Later strokes cover earlier ones in several shapes, so the drawing order is part
 * of the picture. Resource icons take a different path: their pixels are converted into a
 * temporary Cairo surface and painted scaled, and a drawn default stands in when a handle yields
 * no image.
 */
#include "platform/desktop/paint/glyphs.h"

#include <cstring>
#include <vector>

#include "platform/desktop/paint/text.h"
#include "platform/win/msgbox.h"

namespace desktop {

namespace {

// The origin is the top-left of a nominal 8 × 7 cell. Maximize and Restore start one row above it,
// at o.y - 1, so a caller must not assume that drawing stays inside the cell.
void CaptionGlyphAt(Painter& p, Point o, CaptionGlyph glyph, Rgb c) {
    switch (glyph) {
    case CaptionGlyph::Close:
        // Two strokes two pixels wide, 8 × 7.
        for (int i = 0; i < 7; ++i) {
            p.Fill(Rect{o.x + i, o.y + i, 2, 1}, c);
            p.Fill(Rect{o.x + 6 - i, o.y + i, 2, 1}, c);
        }
        break;
    case CaptionGlyph::Minimize:
        // Covers rows 5 and 6 of the cell, so the bar rests on the same bottom row as the Close
        // strokes.
        p.Fill(Rect{o.x + 1, o.y + 5, 6, 2}, c);
        break;
    case CaptionGlyph::Maximize:
        p.Frame(Rect{o.x, o.y - 1, 9, 8}, c);
        // Doubles the frame's top edge (rows -1 and 0) to suggest a title bar.
        p.HLine(o.x, o.y, 9, c);
        break;
    case CaptionGlyph::Restore:
        p.Frame(Rect{o.x + 2, o.y - 1, 6, 5}, c);
        p.HLine(o.x + 2, o.y, 6, c);
        // The front window's face must be filled after the back window is drawn and before its own
        // frame: it erases the corner of the back frame that lies behind it.
        p.Fill(Rect{o.x, o.y + 2, 6, 5}, colors::kBtnFace);
        p.Frame(Rect{o.x, o.y + 2, 6, 5}, c);
        p.HLine(o.x, o.y + 3, 6, c);
        break;
    }
}

void SetSource(cairo_t* cr, Rgb c) {
    // Cairo takes channels from 0 to 1; the floating divisor keeps the division from truncating to
    // 0.
    cairo_set_source_rgb(cr, c.r() / 255.0, c.g() / 255.0, c.b() / 255.0);
}

// Needs an empty current path, since cairo_arc would otherwise join the circle to it with a line.
// The outline is centred on the radius, so a radius of 14.5 with a width of 1 reaches 15 pixels
// from the centre.
void Disc(Painter& p, Point center, double radius, Rgb fill, Rgb outline) {
    cairo_t* cr = p.cr();
    cairo_arc(cr, center.x, center.y, radius, 0, 2 * 3.14159265358979323846);
    SetSource(cr, fill);
    // Keeps the path so that the stroke below can reuse the circle; that stroke then clears it for
    // the next shape.
    cairo_fill_preserve(cr);
    SetSource(cr, outline);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

} // namespace

void DrawCaptionGlyph(Painter& p, const Rect& button, CaptionGlyph glyph, bool enabled) {
    // Centres the 8 × 7 cell: in a 16 × 14 button the origin lies 4 pixels right and 3 down.
    Point o{button.x + (button.w - 8) / 2, button.y + (button.h - 7) / 2};
    if (!enabled) {
        // The light copy goes first, one pixel down and right, so that the grey glyph covers it
        // where they overlap and only a lower-right rim shows.
        CaptionGlyphAt(p, Point{o.x + 1, o.y + 1}, glyph, colors::kBtnHighlight);
        CaptionGlyphAt(p, o, glyph, colors::kBtnShadow);
        return;
    }
    CaptionGlyphAt(p, o, glyph, colors::kText);
}

BoxIcon BoxIconOfFlags(unsigned flags) {
    // The icon is a number within the masked field, not a bit of its own: in Win32 the exclamation
    // value 0x30 contains the bits of both 0x10 and 0x20, so the whole field is compared. Unlisted
    // values give None.
    switch (flags & win::MB_ICONMASK) {
    case win::MB_ICONHAND:
        return BoxIcon::Stop;
    case win::MB_ICONQUESTION:
        return BoxIcon::Question;
    case win::MB_ICONEXCLAMATION:
        return BoxIcon::Exclamation;
    case win::MB_ICONASTERISK:
        return BoxIcon::Information;
    default:
        return BoxIcon::None;
    }
}

void DrawBoxIcon(Painter& p, Point o, BoxIcon icon) {
    if (icon == BoxIcon::None)
        return;
    // Antialiasing, colour and line width change below and are not reset by hand; undoing them is
    // left to this scope.
    PainterScope scope(p);
    cairo_set_antialias(p.cr(), CAIRO_ANTIALIAS_DEFAULT);
    Point center{o.x + 16, o.y + 16};
    Typeface mark{"Times New Roman", -26, true, false, false, false};
    switch (icon) {
    case BoxIcon::Stop: {
        Disc(p, center, 14.5, Rgb{0xFF0000}, Rgb{0x800000});
        cairo_t* cr = p.cr();
        SetSource(cr, colors::kBtnHighlight);
        cairo_set_line_width(cr, 3.5);
        // Both diagonals are separate subpaths of one path, so a single stroke paints the cross.
        cairo_move_to(cr, center.x - 7, center.y - 7);
        cairo_line_to(cr, center.x + 7, center.y + 7);
        cairo_move_to(cr, center.x + 7, center.y - 7);
        cairo_line_to(cr, center.x - 7, center.y + 7);
        cairo_stroke(cr);
        break;
    }
    case BoxIcon::Question:
    case BoxIcon::Information: {
        Disc(p, center, 14.5, colors::kBtnHighlight, colors::kText);
        const char* sign = icon == BoxIcon::Question ? "?" : "i";
        DrawText(p, mark, Rgb{0x0000FF}, Rect{o.x, o.y, kBoxIconSize, kBoxIconSize}, sign,
                 kAlignCenter | kVCenter);
        break;
    }
    case BoxIcon::Exclamation: {
        Point tri[3] = {{center.x, o.y + 1}, {o.x + 31, o.y + 30}, {o.x, o.y + 30}};
        p.Polygon(tri, 3, Rgb{0xFFFF00});
        cairo_t* cr = p.cr();
        // The outline is stroked after the yellow polygon so that it stays on top; closing the
        // path also gives the last corner a proper join.
        cairo_move_to(cr, tri[0].x, tri[0].y);
        cairo_line_to(cr, tri[1].x, tri[1].y);
        cairo_line_to(cr, tri[2].x, tri[2].y);
        cairo_close_path(cr);
        SetSource(cr, colors::kText);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // The bar covers rows 10 to 21 and the dot rows 24 to 26, leaving a gap of two rows.
        p.Fill(Rect{center.x - 1, o.y + 10, 3, 12}, colors::kText);
        p.Fill(Rect{center.x - 1, o.y + 24, 3, 3}, colors::kText);
        break;
    }
    case BoxIcon::None:
        break;
    }
}

void DrawIconImage(Painter& p, const win::IconImage& image, const Rect& dest) {
    // Multiplying as size_t keeps large dimensions from overflowing int. An image with fewer
    // pixels than its dimensions claim is not drawn, since the loop below would read past its end.
    if (image.width <= 0 || image.height <= 0 ||
        image.argb.size() < size_t(image.width) * size_t(image.height))
        return;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    // Cairo requires a flush before its pixels are touched directly and a mark_dirty afterwards,
    // or it may work from stale contents.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        // The stride is in bytes and may exceed width * 4, so rows are found through it and not by
        // counting pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < image.width; ++x) {
            std::uint32_t v = image.argb[size_t(y) * size_t(image.width) + size_t(x)];
            std::uint32_t a = v >> 24;
            // CAIRO_FORMAT_ARGB32 holds colours premultiplied by alpha. Adding 127 rounds to
            // nearest: 255 at alpha 128 gives 32767 / 255 = 128. Alpha 255 leaves a colour
            // unchanged and alpha 0 makes it 0.
            auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (pre((v >> 16) & 0xFF) << 16) | (pre((v >> 8) & 0xFF) << 8) | pre(v & 0xFF);
        }
    }
    cairo_surface_mark_dirty(surface);
    PainterScope scope(p);
    cairo_t* cr = p.cr();
    // Translate before scaling, so that dest.x and dest.y stay in unscaled units. A 32-pixel image
    // in a 16-pixel dest gets a factor of 0.5.
    cairo_translate(cr, dest.x, dest.y);
    cairo_scale(cr, double(dest.w) / image.width, double(dest.h) / image.height);
    cairo_set_source_surface(cr, surface, 0, 0);
    // The filter belongs to the source pattern, so it can be set only once the surface has become
    // the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    // Drops only this function's reference; the pattern in the context holds its own for as long
    // as it needs the surface.
    cairo_surface_destroy(surface);
}

void DrawDefaultWindowIcon(Painter& p, Point o) {
    p.Fill(Rect{o.x + 1, o.y + 2, 14, 12}, colors::kBtnHighlight);
    p.Frame(Rect{o.x + 1, o.y + 2, 14, 12}, colors::kText);
    p.Fill(Rect{o.x + 2, o.y + 3, 12, 3}, colors::kActiveCaption);
}

void DrawSmallIcon(Painter& p, win::HICON icon, Point o) {
    // The default icon depends on the lookup alone: an image that DrawIconImage rejects leaves the
    // place unpainted.
    if (auto image = win::GetIconImage(icon))
        DrawIconImage(p, *image, Rect{o.x, o.y, 16, 16});
    else
        DrawDefaultWindowIcon(p, o);
}

void DrawCheckMark(Painter& p, Point o, Rgb c) {
    // Three pixels thick, falling to the bottom of the stroke at column 2, then rising.
    for (int i = 0; i < 7; ++i) {
        // Gives the tops 2, 3, 4, 3, 2, 1, 0 for columns 0 to 6; with three pixels each, the
        // stroke spans rows 0 to 6.
        int top = i < 3 ? 2 + i : 4 - (i - 2);
        p.VLine(o.x + i, o.y + top, 3, c);
    }
}

void DrawRadioButton(Painter& p, Point o, bool checked, bool enabled, bool pressed) {
    // The classic circle: shadow and dark shadow on the upper left, highlight and light below.
    static const char* const kRows[12] = {
        "....SSSS....", "..SSDDDDSS..", ".SDDFFFFDDH.", ".SDFFFFFFLH.", "SDFFFFFFFFLH", "SDFFFFFFFFLH",
        "SDFFFFFFFFLH", "SDFFFFFFFFLH", ".SDFFFFFFLH.", ".SLLFFFFLLH.", "..HHLLLLHH..", "....HHHH....",
    };
    // A disabled or pressed button has a grey face instead of the window colour. Cells marked '.'
    // are not painted, so the caller's background shows at the corners.
    Rgb face = enabled && !pressed ? colors::kWindow : colors::kBtnFace;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            switch (kRows[y][x]) {
            case 'S':
                p.Pixel(o.x + x, o.y + y, colors::kBtnShadow);
                break;
            case 'D':
                p.Pixel(o.x + x, o.y + y, colors::kDkShadow);
                break;
            case 'H':
                p.Pixel(o.x + x, o.y + y, colors::kBtnHighlight);
                break;
            case 'L':
                p.Pixel(o.x + x, o.y + y, colors::kLight);
                break;
            case 'F':
                p.Pixel(o.x + x, o.y + y, face);
                break;
            default:
                break;
            }
        }
    if (checked) {
        Rgb dot = enabled ? colors::kText : colors::kBtnShadow;
        // The two overlapping rectangles form a 4 × 4 dot without its corner pixels, centred in
        // the circle.
        p.Fill(Rect{o.x + 5, o.y + 4, 2, 4}, dot);
        p.Fill(Rect{o.x + 4, o.y + 5, 4, 2}, dot);
    }
}

void DrawArrow(Painter& p, const Rect& box, ArrowDirection d, Rgb c) {
    // Four rows: 7, 5, 3, 1 pixels.
    Point center = box.Center();
    // Each step draws one line across the arrow's axis, widest first, moving towards the tip. Down
    // covers center.y - 2 to center.y + 1, and Up covers the same rows in reverse.
    for (int i = 0; i < 4; ++i) {
        int half = 3 - i;
        switch (d) {
        case ArrowDirection::Down:
            p.HLine(center.x - half, center.y - 2 + i, 2 * half + 1, c);
            break;
        case ArrowDirection::Up:
            p.HLine(center.x - half, center.y + 1 - i, 2 * half + 1, c);
            break;
        case ArrowDirection::Right:
            p.VLine(center.x - 2 + i, center.y - half, 2 * half + 1, c);
            break;
        case ArrowDirection::Left:
            p.VLine(center.x + 1 - i, center.y - half, 2 * half + 1, c);
            break;
        }
    }
}

} // namespace desktop
