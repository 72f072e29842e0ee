// Windowed controls that paint themselves (panels and what derives from them).
#pragma once

#include "platform/vcl/win_control.h"

namespace vcl {

class TCustomControl : public TWinControl {
    VCL_CLASS(TCustomControl, TWinControl)

    explicit TCustomControl(TComponent* owner) : TWinControl(owner) {}

    bool PaintsItself() const override { return true; }
};

} // namespace vcl
