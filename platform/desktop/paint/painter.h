// Pixel-exact drawing on a cairo context: fills, one-pixel lines, the 3-D edges of the classic look,
// pen lines and shapes, clipping and origin. Everything is drawn without antialiasing, so colours at
// known points are exact; text is drawn by text.h.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <vector>

#include "platform/desktop/paint/geometry.h"
#include "platform/desktop/paint/palette.h"

namespace desktop {

// Two-pixel edges (outer, then inner line, each with a top-left and a bottom-right colour).
enum class Edge {
    Raised,     // window frames: light / dark shadow outside, highlight / shadow inside
    RaisedSoft, // push buttons: highlight / dark shadow outside, light / shadow inside
    Sunken,     // fields, check boxes: shadow / highlight outside, dark shadow / light inside
    SunkenSoft, // pressed (latched) buttons: dark shadow / highlight outside, shadow / light inside
    Etched,     // group boxes: shadow / highlight outside, highlight / shadow inside
};

class Painter {
public:
    explicit Painter(cairo_t* cr);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // The context, with the painter's clip and origin, for drawing through cairo directly; what the
    // caller changes in it lasts until the painter's clip or origin changes or its state is restored.
    cairo_t* cr() { return Cairo(); }

    void Fill(const Rect& r, Rgb color);
    // A 50 % checkerboard of two colours (latched buttons, scroll bar tracks).
    void FillDither(const Rect& r, Rgb a, Rgb b);
    void HLine(int x, int y, int length, Rgb color);
    void VLine(int x, int y, int length, Rgb color);
    void Pixel(int x, int y, Rgb color);
    // One-pixel outline.
    void Frame(const Rect& r, Rgb color);
    // One-pixel 3-D outline: top and left lines in one colour, bottom and right in the other.
    void Frame3D(const Rect& r, Rgb topLeft, Rgb bottomRight);
    void DrawEdge(const Rect& r, Edge edge);
    // A pen line from one point to another, the end point included.
    void Line(Point from, Point to, Rgb color, int width = 1);
    // Shapes inside r with an optional fill and outline of a pen width (0: no outline).
    void Ellipse(const Rect& r, const Rgb* fill, const Rgb* outline, int penWidth);
    void RoundRect(const Rect& r, int radius, const Rgb* fill, const Rgb* outline, int penWidth);
    void Polygon(const Point* points, int count, Rgb fill);

    // Clipping and origin: Save/Restore pair up; Clip narrows to r in current coordinates.
    void Save();
    void Restore();
    void Clip(const Rect& r);
    // The smallest rectangle, in current coordinates, holding what may still be painted.
    Rect ClipBounds() const;
    void Translate(int dx, int dy);

    // Tells cairo which pixels were written directly since it last heard: before it draws, when the
    // painter goes, and when the owner of a painter kept from frame to frame has finished a frame.
    void Flush();

private:
    // The context brought up to date with the current clip and origin (see levels_).
    cairo_t* Cairo();
    void SetColor(Rgb color);
    // Fills and outlines the current path as given, then clears it.
    void FillAndStroke(const Rgb* fill, const Rgb* outline, int penWidth);
    // Writes a solid rectangle straight into the pixels of an image surface, skipping cairo's
    // per-operation setup (the screen is mostly rectangles: LEDs, edges, backgrounds); false when
    // the clip and origin are not tracked or the pixels cannot be written.
    bool FillPixels(const Rect& r, Rgb color);

    cairo_t* cr_;
    // The target's pixels, or null when they cannot be written directly.
    std::uint32_t* pixels_ = nullptr;
    int stride_ = 0; // in pixels
    // What was written directly and cairo has not been told of, in device pixels: told once, not
    // for every one of the many small fills of a frame.
    Rect written_;
    // When the context came unclipped and untransformed, clip and origin are whole pixels and kept
    // here, one level per Save, and handed to cairo only when something is drawn through it: most
    // painting is solid rectangles written into the pixels, and a save, clip and translation of the
    // context for each control cost more than the control's painting. Otherwise (a context handed
    // over clipped or transformed) every change goes to cairo at once and nothing is drawn directly.
    bool tracked_ = false;
    struct Level {
        Point origin;       // in device pixels
        Rect clip;          // in device pixels
        bool saved = false; // the context was saved for this level, and shows its clip and origin
    };
    std::vector<Level> levels_;
    // A level's clip or origin changed: cairo is given them again when it next draws.
    void Unsync(Level& level);
};

// Saves the painter's state for a scope.
class PainterScope {
public:
    explicit PainterScope(Painter& p) : p_(p) { p_.Save(); }
    ~PainterScope() { p_.Restore(); }
    PainterScope(const PainterScope&) = delete;
    PainterScope& operator=(const PainterScope&) = delete;

private:
    Painter& p_;
};

} // namespace desktop
