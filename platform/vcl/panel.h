// The panel as forms place it.
#pragma once

#include "platform/vcl/custom_panel.h"

namespace vcl {

class TPanel : public TCustomPanel {
    VCL_CLASS(TPanel, TCustomPanel)

    explicit TPanel(TComponent* owner) : TCustomPanel(owner) {}
};

} // namespace vcl
