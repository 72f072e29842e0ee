// Closing and freeing a form that another form holds by reference.
#pragma once

#include "platform/vcl/custom_form.h"

namespace formutil {

// When form holds a form: closes it (its close handlers run), frees it and sets form to null.
// Nothing when it holds null.
template <class Form> void CloseAndFreeForm(Form*& form) {
    if (!form)
        return;
    vcl::TCustomForm* closing = form;
    closing->Close();
    delete closing;
    form = nullptr;
}

} // namespace formutil
