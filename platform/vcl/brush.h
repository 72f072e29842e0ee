// The fill of shapes and backgrounds.
#pragma once

#include "platform/vcl/graphics_object.h"
#include "platform/vcl/graphics_types.h"

namespace vcl {

class TBrush : public TGraphicsObject {
    VCL_CLASS(TBrush, TGraphicsObject)

    TBrush() = default;

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle style);

    void Assign(const TPersistent* source) override;
    // The same from a brush known to be one: a shape's brush goes to the canvas every time it paints.
    void Assign(const TBrush& source);

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

} // namespace vcl
