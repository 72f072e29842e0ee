/*
 * Draws solid rectangles straight into the pixels of an image surface where it can, and the rest
 * through cairo, keeping the two in step. Fills, thin straight lines, frames and edges end in
 * Fill, which tries FillPixels first; dither, slanted or wide lines and shapes go through Cairo(),
 * which reports the direct writes and then gives the context the current level's clip and origin.
 * Save, Restore, Clip and Translate work on levels_ when the state is tracked and on cairo
 * otherwise.
 */
#include "platform/desktop/paint/painter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace desktop {

namespace {

struct EdgeColors {
    Rgb outerTL, outerBR, innerTL, innerBR;
};

EdgeColors ColorsOf(Edge edge) {
    using namespace colors;
    switch (edge) {
    case Edge::Raised:
        return {kLight, kDkShadow, kBtnHighlight, kBtnShadow};
    case Edge::RaisedSoft:
        return {kBtnHighlight, kDkShadow, kLight, kBtnShadow};
    case Edge::Sunken:
        return {kBtnShadow, kBtnHighlight, kDkShadow, kLight};
    case Edge::SunkenSoft:
        return {kDkShadow, kBtnHighlight, kBtnShadow, kLight};
    case Edge::Etched:
        return {kBtnShadow, kBtnHighlight, kBtnHighlight, kBtnShadow};
    }
    return {};
}

} // namespace

Painter::Painter(cairo_t* cr) : cr_(cr) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_surface_t* target = cairo_get_target(cr_);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
        return;
    const Rect whole{0, 0, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target)};
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    double x1, y1, x2, y2;
    cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
    // The first level is taken to be the whole surface with its origin at 0, so the context has to
    // match that exactly. A context translated by (5, 0) fails on x0, and clip and origin then
    // stay with cairo.
    tracked_ = m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && m.x0 == 0 && m.y0 == 0 && x1 == 0 &&
               y1 == 0 && x2 == whole.w && y2 == whole.h;
    if (!tracked_)
        return;
    levels_.reserve(16); // controls nest a few levels deep: no growing while a frame is painted
    levels_.push_back(Level{Point{}, whole});
    cairo_format_t format = cairo_image_surface_get_format(target);
    if (format == CAIRO_FORMAT_RGB24 || format == CAIRO_FORMAT_ARGB32) {
        cairo_surface_flush(target);
        pixels_ = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target));
        stride_ = cairo_image_surface_get_stride(target) / 4;
    }
}

Painter::~Painter() {
    Flush();
    // One restore for each level still holding a save leaves cairo's stack as it came, even when
    // Restore calls are missing.
    for (const Level& level : levels_)
        if (level.saved)
            cairo_restore(cr_);
}

void Painter::Flush() {
    if (written_.empty())
        return;
    cairo_surface_mark_dirty_rectangle(cairo_get_target(cr_), written_.x, written_.y, written_.w, written_.h);
    written_ = Rect{};
}

cairo_t* Painter::Cairo() {
    Flush();
    if (!tracked_ || levels_.back().saved)
        return cr_;
    Level& level = levels_.back();
    // The save lets Unsync, Restore or the destructor take this clip away again, since cairo_clip
    // by itself can only narrow.
    cairo_save(cr_);
    // The clip only narrows from level to level, so what an outer level gave cairo holds this one.
    cairo_identity_matrix(cr_);
    cairo_rectangle(cr_, level.clip.x, level.clip.y, std::max(level.clip.w, 0), std::max(level.clip.h, 0));
    cairo_clip(cr_);
    cairo_translate(cr_, level.origin.x, level.origin.y);
    level.saved = true;
    return cr_;
}

bool Painter::FillPixels(const Rect& r, Rgb color) {
    if (!pixels_)
        return false;
    const Level& level = levels_.back();
    // The clip starts as the whole surface and only shrinks, so this intersection also keeps the
    // writes inside the pixel buffer. With origin (10, 20), Rect{2, 3, 4, 1} becomes x 12 to 15 in
    // row 23.
    Rect d = r.Offset(level.origin.x, level.origin.y).Intersect(level.clip);
    if (d.empty())
        return true;
    // The top byte is alpha: opaque in ARGB32, ignored in RGB24.
    std::uint32_t pixel = 0xFF000000u | color.value;
    for (int y = d.y; y < d.bottom(); ++y) {
        std::uint32_t* row = pixels_ + std::ptrdiff_t(y) * stride_;
        std::fill(row + d.x, row + d.right(), pixel);
    }
    written_ = written_.Union(d);
    return true;
}

void Painter::SetColor(Rgb c) {
    cairo_t* cr = Cairo();
    cairo_set_source_rgb(cr, c.r() / 255.0, c.g() / 255.0, c.b() / 255.0);
}

void Painter::Fill(const Rect& r, Rgb color) {
    if (r.empty() || FillPixels(r, color))
        return;
    cairo_t* cr = Cairo();
    SetColor(color);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_fill(cr);
}

void Painter::FillDither(const Rect& r, Rgb a, Rgb b) {
    if (r.empty())
        return;
    cairo_t* cr = Cairo();
    // A 2 x 2 tile repeated: b where x + y is odd, in the painter's coordinates.
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2, 2);
    cairo_surface_flush(tile);
    unsigned char* data = cairo_image_surface_get_data(tile);
    int stride = cairo_image_surface_get_stride(tile);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            reinterpret_cast<std::uint32_t*>(data + y * stride)[x] = ((x + y) & 1 ? b : a).value;
    cairo_surface_mark_dirty(tile);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, pattern);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_fill(cr);
    // The context keeps its own reference to the pattern, and the pattern to the tile, so both can
    // be released here.
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(tile);
}

void Painter::HLine(int x, int y, int length, Rgb color) {
    Fill(Rect{x, y, length, 1}, color);
}

void Painter::VLine(int x, int y, int length, Rgb color) {
    Fill(Rect{x, y, 1, length}, color);
}

void Painter::Pixel(int x, int y, Rgb color) {
    Fill(Rect{x, y, 1, 1}, color);
}

void Painter::Frame(const Rect& r, Rgb color) {
    Frame3D(r, color, color);
}

void Painter::Frame3D(const Rect& r, Rgb topLeft, Rgb bottomRight) {
    if (r.empty())
        return;
    // Top and left stop one pixel short, so the top-right and bottom-left corners take the
    // bottomRight colour. Rect{0, 0, 4, 3} gets its top line at x 0 to 2 and its bottom line at x
    // 0 to 3.
    HLine(r.x, r.y, r.w - 1, topLeft);
    VLine(r.x, r.y, r.h - 1, topLeft);
    HLine(r.x, r.bottom() - 1, r.w, bottomRight);
    VLine(r.right() - 1, r.y, r.h - 1, bottomRight);
}

void Painter::DrawEdge(const Rect& r, Edge edge) {
    EdgeColors c = ColorsOf(edge);
    Frame3D(r, c.outerTL, c.outerBR);
    Frame3D(r.Inflate(-1), c.innerTL, c.innerBR);
}

void Painter::Line(Point from, Point to, Rgb color, int width) {
    if (width <= 1 && (from.x == to.x || from.y == to.y)) {
        int x = std::min(from.x, to.x), y = std::min(from.y, to.y);
        // Adding 1 includes both ends, in either direction: (5, 2) to (2, 2) fills x 2 to 5, four
        // pixels.
        Fill(Rect{x, y, std::abs(to.x - from.x) + 1, std::abs(to.y - from.y) + 1}, color);
        return;
    }
    cairo_t* cr = Cairo();
    SetColor(color);
    cairo_set_line_width(cr, std::max(width, 1));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    // Half a pixel moves the pen to pixel centres, and the square cap carries it half a width past
    // each end so the end pixels are covered.
    cairo_move_to(cr, from.x + 0.5, from.y + 0.5);
    cairo_line_to(cr, to.x + 0.5, to.y + 0.5);
    cairo_stroke(cr);
}

void Painter::FillAndStroke(const Rgb* fill, const Rgb* outline, int penWidth) {
    cairo_t* cr = Cairo();
    if (fill) {
        SetColor(*fill);
        cairo_fill_preserve(cr);
    }
    if (outline && penWidth > 0) {
        SetColor(*outline);
        cairo_set_line_width(cr, penWidth);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}

void Painter::Ellipse(const Rect& r, const Rgb* fill, const Rgb* outline, int penWidth) {
    if (r.empty())
        return;
    // Cairo centres a stroke on the path, so the path moves in by half the pen to keep the outline
    // inside r: 20 wide with pen 2 leaves a path 18 wide.
    double inset = outline && penWidth > 0 ? penWidth / 2.0 : 0.0;
    double w = r.w - 2 * inset, h = r.h - 2 * inset;
    // A scale of zero would put the context into an error state that stops later drawing.
    if (w <= 0 || h <= 0)
        return;
    cairo_t* cr = Cairo();
    cairo_save(cr);
    cairo_translate(cr, r.x + inset + w / 2, r.y + inset + h / 2);
    cairo_scale(cr, w / 2, h / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * 3.14159265358979323846);
    // The path keeps its shape after the restore, while the pen is no longer scaled and has the
    // same width all round.
    cairo_restore(cr);
    FillAndStroke(fill, outline, penWidth);
}

void Painter::RoundRect(const Rect& r, int radius, const Rgb* fill, const Rgb* outline, int penWidth) {
    if (r.empty())
        return;
    cairo_t* cr = Cairo();
    double inset = outline && penWidth > 0 ? penWidth / 2.0 : 0.0;
    double x = r.x + inset, y = r.y + inset, w = r.w - 2 * inset, h = r.h - 2 * inset;
    // Arcs of neighbouring corners must not overlap: a 10 x 6 box with radius 5 and no outline
    // gets radius 3.
    double rad = std::min({double(radius), w / 2, h / 2});
    constexpr double kQuarter = 3.14159265358979323846 / 2;
    cairo_new_sub_path(cr);
    // Angles grow clockwise on screen, and cairo joins each arc to the one before with a straight
    // side.
    cairo_arc(cr, x + w - rad, y + rad, rad, -kQuarter, 0);
    cairo_arc(cr, x + w - rad, y + h - rad, rad, 0, kQuarter);
    cairo_arc(cr, x + rad, y + h - rad, rad, kQuarter, 2 * kQuarter);
    cairo_arc(cr, x + rad, y + rad, rad, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(cr);
    FillAndStroke(fill, outline, penWidth);
}

void Painter::Polygon(const Point* points, int count, Rgb fill) {
    if (count < 3)
        return;
    cairo_t* cr = Cairo();
    // Points are pixel corners here, not centres as in Line: a square from (0, 0) to (4, 4) fills
    // 4 x 4 pixels.
    cairo_move_to(cr, points[0].x, points[0].y);
    for (int i = 1; i < count; ++i)
        cairo_line_to(cr, points[i].x, points[i].y);
    cairo_close_path(cr);
    SetColor(fill);
    cairo_fill(cr);
}

void Painter::Save() {
    if (!tracked_) {
        cairo_save(cr_);
        return;
    }
    levels_.push_back(Level{levels_.back().origin, levels_.back().clip});
}

void Painter::Restore() {
    if (!tracked_) {
        cairo_restore(cr_);
        return;
    }
    // The first level has to stay, as the other methods read levels_.back(); a surplus Restore is
    // ignored.
    if (levels_.size() == 1)
        return;
    if (levels_.back().saved)
        cairo_restore(cr_);
    levels_.pop_back();
}

Rect Painter::ClipBounds() const {
    if (tracked_) {
        const Level& level = levels_.back();
        return level.clip.Offset(-level.origin.x, -level.origin.y);
    }
    double x1, y1, x2, y2;
    cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
    int left = int(std::floor(x1)), top = int(std::floor(y1));
    // Rounding outwards keeps partly covered pixels: extents 0.5 to 9.2 give left 0 and width 10.
    return Rect{left, top, int(std::ceil(x2)) - left, int(std::ceil(y2)) - top};
}

// A tracked level that changes gives cairo its new state when it next draws through it.
void Painter::Clip(const Rect& r) {
    if (!tracked_) {
        cairo_rectangle(cr_, r.x, r.y, std::max(r.w, 0), std::max(r.h, 0));
        cairo_clip(cr_);
        return;
    }
    Level& level = levels_.back();
    level.clip = level.clip.Intersect(r.Offset(level.origin.x, level.origin.y));
    Unsync(level);
}

void Painter::Translate(int dx, int dy) {
    if (!tracked_) {
        cairo_translate(cr_, dx, dy);
        return;
    }
    Level& level = levels_.back();
    level.origin = Point{level.origin.x + dx, level.origin.y + dy};
    Unsync(level);
}

void Painter::Unsync(Level& level) {
    // The restore also drops the source colour and line settings made since the save, so the
    // drawing methods set them anew after calling Cairo().
    if (level.saved)
        cairo_restore(cr_);
    level.saved = false;
}

} // namespace desktop
