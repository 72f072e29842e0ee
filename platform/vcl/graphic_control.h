// Controls without a window of their own (labels, bevels, shapes, images, speed buttons): they paint
// themselves on their parent.
#pragma once

#include "platform/vcl/control.h"

namespace vcl {

class TGraphicControl : public TControl {
    VCL_CLASS(TGraphicControl, TControl)

    explicit TGraphicControl(TComponent* owner) : TControl(owner) {}

    bool PaintsItself() const override { return true; }
};

} // namespace vcl
