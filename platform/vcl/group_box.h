// Group boxes: an etched frame with a caption around a group of controls.
#pragma once

#include "platform/vcl/custom_control.h"

namespace vcl {

class TGroupBox : public TCustomControl {
    VCL_CLASS(TGroupBox, TCustomControl)

    explicit TGroupBox(TComponent* owner);

    void Paint(TCanvas& canvas) override;

protected:
    TRect AlignArea() const override;
};

} // namespace vcl
