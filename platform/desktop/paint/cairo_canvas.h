// The component library's canvas drawn with the screen's painter: a control that paints itself
// draws through it in its own coordinates, clipped to itself.
#pragma once

#include "platform/desktop/paint/fonts.h"
#include "platform/desktop/paint/painter.h"
#include "platform/vcl/canvas.h"

namespace desktop {

// The screen's font for a library font (face, height, styles).
Typeface TypefaceOf(const vcl::TFont& font);
Rect RectOf(const vcl::TRect& r);

class CairoCanvas : public vcl::TCanvas {
public:
    // Draws on painter, whose origin is the control's top-left corner and whose clip is set.
    explicit CairoCanvas(Painter& painter) : painter_(painter) {}

    void LineTo(int x, int y) override;
    void Polyline(std::span<const vcl::TPoint> points) override;
    void FillRect(const vcl::TRect& rect) override;
    void FrameRect(const vcl::TRect& rect) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void TextOut(int x, int y, const std::string& text) override;
    void TextRect(const vcl::TRect& rect, int x, int y, const std::string& text) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;
    void Draw(int x, int y, const win::IconImage& image) override;

private:
    // A pen line between two points, the end point excluded (as the platform draws lines).
    void PenLine(vcl::TPoint from, vcl::TPoint to);
    bool Pen(Rgb* color, int* width) const;
    bool FillBrush(Rgb* color) const;

    Painter& painter_;
};

} // namespace desktop
