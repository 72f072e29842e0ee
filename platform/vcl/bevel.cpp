/*
 * Draws a bevel in two colours, a dark and a light one, whose order makes it look sunken or
 * raised. Paint picks the pair from the style, then the shape decides which outlines or lines use
 * it. The shape and style setters store a changed value and call Invalidate; a value equal to the
 * current one has no effect.
 */
#include "platform/vcl/bevel.h"

#include <array>

#include "platform/vcl/canvas.h"
#include "platform/vcl/class_publisher.h"

namespace vcl {

VCL_PUBLISH(TBevel) {
    p.Property("Align", &TBevel::Align, &TBevel::SetAlign);
    p.Property("ParentShowHint", &TBevel::ParentShowHint, &TBevel::SetParentShowHint);
    p.Property("Shape", &TBevel::Shape, &TBevel::SetShape);
    p.Property("ShowHint", &TBevel::ShowHint, &TBevel::SetShowHint);
    p.Property("Style", &TBevel::Style, &TBevel::SetStyle);
    p.Property("Visible", &TBevel::Visible, &TBevel::SetVisible);
}

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape shape) {
    if (shape != shape_) {
        shape_ = shape;
        Invalidate();
    }
}

void TBevel::SetStyle(TBevelStyle style) {
    if (style != style_) {
        style_ = style;
        Invalidate();
    }
}

void TBevel::Paint(TCanvas& canvas) {
    // A lowered bevel puts the shadow on its top and left edges and the highlight opposite; a
    // raised one swaps them.
    TColor first = style_ == bsLowered ? clBtnShadow : clBtnHighlight;
    TColor second = style_ == bsLowered ? clBtnHighlight : clBtnShadow;
    int w = Width(), h = Height();
    auto line = [&](TColor color, int x1, int y1, int x2, int y2) {
        canvas.Pen()->SetColor(color);
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    };
    auto box = [&](TColor topLeft, TColor bottomRight, TRect r) {
        canvas.Pen()->SetColor(topLeft);
        canvas.Polyline(std::array<TPoint, 3>{{{r.Left, r.Bottom}, {r.Left, r.Top}, {r.Right, r.Top}}});
        canvas.Pen()->SetColor(bottomRight);
        canvas.Polyline(std::array<TPoint, 3>{{{r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}}});
    };
    switch (shape_) {
    case bsBox:
        box(first, second, {0, 0, w - 1, h - 1});
        break;
    case bsFrame:
        // The frame is two one-colour boxes a pixel apart. For a 50 by 50 bevel this one spans 1
        // to 49 and the next 0 to 48, which covers this one where they cross.
        box(second, second, {1, 1, w - 1, h - 1});
        box(first, first, {0, 0, w - 2, h - 2});
        break;
    case bsTopLine:
        // LineTo leaves out its end point, so ending at w still paints the last column, w - 1.
        line(first, 0, 0, w, 0);
        line(second, 0, 1, w, 1);
        break;
    case bsBottomLine:
        line(first, 0, h - 2, w, h - 2);
        line(second, 0, h - 1, w, h - 1);
        break;
    case bsLeftLine:
        line(first, 0, 0, 0, h);
        line(second, 1, 0, 1, h);
        break;
    case bsRightLine:
        line(first, w - 2, 0, w - 2, h);
        line(second, w - 1, 0, w - 1, h);
        break;
    case bsSpacer:
        break;
    }
}

} // namespace vcl
