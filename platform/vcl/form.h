// The form class that programs derive their windows from.
#pragma once

#include "platform/vcl/custom_form.h"

namespace vcl {

class TForm : public TCustomForm {
    VCL_CLASS(TForm, TCustomForm)

    explicit TForm(TComponent* owner) : TCustomForm(owner) {}
};

} // namespace vcl
