// What push buttons, check boxes and radio buttons share: a click focuses them, and Space on a
// focused one clicks it. The screen draws them in the system's look.
#pragma once

#include "platform/vcl/win_control.h"

namespace vcl {

class TButtonControl : public TWinControl {
    VCL_CLASS(TButtonControl, TWinControl)

    explicit TButtonControl(TComponent* owner);

protected:
    bool TakesFocusOnClick() const override { return true; }
    bool ControlKey(win::WORD key) override;
};

} // namespace vcl
