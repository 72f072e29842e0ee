// Bevels: lowered or raised boxes, frames and lines that divide a form.
#pragma once

#include "platform/vcl/graphic_control.h"

namespace vcl {

class TBevel : public TGraphicControl {
    VCL_CLASS(TBevel, TGraphicControl)

    explicit TBevel(TComponent* owner);

    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape shape);
    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle style);

    void Paint(TCanvas& canvas) override;

private:
    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};

} // namespace vcl
