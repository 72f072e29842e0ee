// The drawing surface a control paints on; the screen implements it. Coordinates are the client
// coordinates of the control being painted (0, 0 is the top-left corner of its client area, inside any
// border the screen draws), and drawing is clipped to the client area. Shapes are
// outlined with the pen and filled with the brush; text is drawn in the font on the brush colour
// unless the brush style is bsClear.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/vcl/brush.h"
#include "platform/vcl/control_types.h"
#include "platform/vcl/font.h"
#include "platform/vcl/pen.h"
#include "platform/win/icons.h"

namespace vcl {

class TCanvas : public TPersistent {
    VCL_CLASS(TCanvas, TPersistent)

    TFont* Font() const { return &font_; }
    TBrush* Brush() const { return &brush_; }
    TPen* Pen() const { return &pen_; }
    TPoint PenPos() const { return penPos_; }

    void MoveTo(int x, int y) { penPos_ = {x, y}; }
    // Draws from the pen position to (x, y), the end point excluded, and moves the pen there.
    virtual void LineTo(int x, int y) = 0;
    virtual void Polyline(std::span<const TPoint> points) = 0;
    virtual void FillRect(const TRect& rect) = 0;
    // The rectangle's outline in the brush colour.
    virtual void FrameRect(const TRect& rect) = 0;
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) = 0;
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    // Text at (x, y), clipped to rect.
    virtual void TextRect(const TRect& rect, int x, int y, const std::string& text) = 0;
    virtual int TextWidth(const std::string& text) = 0;
    virtual int TextHeight(const std::string& text) = 0;
    virtual void Draw(int x, int y, const win::IconImage& image) = 0;

    // A raised or sunken frame: the top and left edges in topColor, the bottom and right ones in
    // bottomColor, width pixels thick; rect shrinks to what lies inside.
    void Frame3D(TRect& rect, TColor topColor, TColor bottomColor, int width);

protected:
    void SetPenPos(TPoint position) { penPos_ = position; }

private:
    // Inside the canvas: a canvas is made for every control painted.
    mutable TFont font_;
    mutable TBrush brush_;
    mutable TPen pen_;
    TPoint penPos_;
};

} // namespace vcl
