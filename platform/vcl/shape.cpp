/*
 * Draws one of six outlines fitted into the control's bounds, with the line kept inside them. The
 * setters and the change handlers of pen and brush merely invalidate; the geometry is worked out
 * afresh in each Paint.
 */
#include "platform/vcl/shape.h"

#include <algorithm>

#include "platform/vcl/canvas.h"
#include "platform/vcl/class_publisher.h"

namespace vcl {

VCL_PUBLISH(TShape) {
    p.Property("Align", &TShape::Align, &TShape::SetAlign);
    p.Property("Brush", &TShape::Brush, &TShape::SetBrush);
    p.Property("ParentShowHint", &TShape::ParentShowHint, &TShape::SetParentShowHint);
    p.Property("Pen", &TShape::Pen, &TShape::SetPen);
    p.Property("Shape", &TShape::Shape, &TShape::SetShape);
    p.Property("ShowHint", &TShape::ShowHint, &TShape::SetShowHint);
    p.Property("Visible", &TShape::Visible, &TShape::SetVisible);
    p.Property("OnMouseDown", &TShape::OnMouseDown, &TShape::SetOnMouseDown);
    p.Property("OnMouseMove", &TShape::OnMouseMove, &TShape::SetOnMouseMove);
    p.Property("OnMouseUp", &TShape::OnMouseUp, &TShape::SetOnMouseUp);
}

TShape::TShape(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 65, 65);
    // Brush and Pen hand out pointers through which callers change them directly, so these
    // handlers are how the shape learns of it.
    brush_.SetOnChange(TNotifyEvent([this](TObject*) { Invalidate(); }));
    pen_.SetOnChange(TNotifyEvent([this](TObject*) { Invalidate(); }));
}

void TShape::SetShape(TShapeType shape) {
    if (shape != shape_) {
        shape_ = shape;
        Invalidate();
    }
}

void TShape::Paint(TCanvas& canvas) {
    canvas.Pen()->Assign(pen_);
    canvas.Brush()->Assign(brush_);
    // The line is centred on the outline, so the outline moves in by half the pen. In a 65 pixel
    // box a pen of 3 gives x 1 and w 63: the outline runs from 1 to 64 and the line still fits.
    int x = pen_.Width() / 2, y = x;
    int w = Width() - pen_.Width() + 1, h = Height() - pen_.Width() + 1;
    // A pen of width 0 still draws one pixel, so the 1 added above is taken off again.
    if (pen_.Width() == 0) {
        --w;
        --h;
    }
    int s = std::min(w, h);
    // These three use the shorter side and are centred along the longer: in 100 by 60, s is 60 and
    // x grows by 20.
    if (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle) {
        x += (w - s) / 2;
        y += (h - s) / 2;
        w = h = s;
    }
    switch (shape_) {
    case stRectangle:
    case stSquare:
        canvas.Rectangle(x, y, x + w, y + h);
        break;
    case stRoundRect:
    case stRoundSquare:
        canvas.RoundRect(x, y, x + w, y + h, s / 4, s / 4);
        break;
    case stEllipse:
    case stCircle:
        canvas.Ellipse(x, y, x + w, y + h);
        break;
    }
}

} // namespace vcl
