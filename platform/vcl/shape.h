// Shapes: rectangles, squares, ellipses and circles drawn with a pen and filled with a brush; any
// change of the pen or the brush paints the shape again.
#pragma once

#include "platform/vcl/brush.h"
#include "platform/vcl/graphic_control.h"
#include "platform/vcl/pen.h"

namespace vcl {

class TShape : public TGraphicControl {
    VCL_CLASS(TShape, TGraphicControl)

    explicit TShape(TComponent* owner);

    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType shape);
    TBrush* Brush() const { return &brush_; }
    void SetBrush(const TBrush* brush) { brush_.Assign(brush); }
    TPen* Pen() const { return &pen_; }
    void SetPen(const TPen* pen) { pen_.Assign(pen); }

    void Paint(TCanvas& canvas) override;

private:
    TShapeType shape_ = stRectangle;
    // Inside the shape, not beside it, and last: an LED that switches touches its brush and its own
    // fields, which follow, and an LED is a shape.
    mutable TPen pen_;
    mutable TBrush brush_;
};

} // namespace vcl
