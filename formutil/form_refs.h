// Closing and freeing a form that another form holds by reference.
#pragma once

#include "platform/vcl/custom_form.h"
#include "platform/vcl/screen.h"

namespace formutil {

// A modal form's loop is running: the handler that started it is still on the stack below.
inline bool ModalLoopRuns() {
    for (int i = 0; i < vcl::Screen->FormCount(); ++i)
        if (vcl::Screen->Forms(i)->Modal())
            return true;
    return false;
}

// When form holds a form: closes it (its close handlers run), frees it and sets form to null.
// Nothing when it holds null. While a modal loop runs the form is only closed: it may have started
// that loop, so it is left to its owner to free once the stack has unwound.
template <class Form> void CloseAndFreeForm(Form*& form) {
    if (!form)
        return;
    vcl::TCustomForm* closing = form;
    closing->Close();
    form = nullptr;
    if (!ModalLoopRuns())
        delete closing;
}

} // namespace formutil
