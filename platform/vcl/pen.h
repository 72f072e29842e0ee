// The outline of shapes and lines.
#pragma once

#include "platform/vcl/graphics_object.h"
#include "platform/vcl/graphics_types.h"

namespace vcl {

class TPen : public TGraphicsObject {
    VCL_CLASS(TPen, TGraphicsObject)

    TPen() = default;

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle style);
    int Width() const { return width_; }
    void SetWidth(int width);

    void Assign(const TPersistent* source) override;
    // The same from a pen known to be one: a shape's pen goes to the canvas every time it paints.
    void Assign(const TPen& source);

private:
    TColor color_ = clBlack;
    TPenStyle style_ = psSolid;
    int width_ = 1;
};

} // namespace vcl
