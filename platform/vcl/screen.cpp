/*
 * Keeps unowned pointers to the forms and to the active one. Lookups walk the list, skipping forms
 * without a window handle, and removing a form also clears the active pointer if it names that
 * form.
 */
#include "platform/vcl/screen.h"

#include <algorithm>

#include "platform/vcl/custom_form.h"
#include "platform/win/metrics.h"

namespace vcl {

// Lives as long as the process: forms may outlive static destruction order.
TScreen* const Screen = new TScreen;

TCustomForm* TScreen::Forms(int index) const {
    if (index < 0 || index >= FormCount())
        throw EListError::IndexOutOfBounds(index);
    return forms_[size_t(index)];
}

TCustomForm* TScreen::FindForm(win::HWND hwnd) const {
    for (TCustomForm* form : forms_)
        if (form->HandleAllocated() && form->Handle() == hwnd)
            return form;
    return nullptr;
}

TWinControl* TScreen::ActiveControl() const {
    return activeForm_ ? activeForm_->ActiveControl() : nullptr;
}

int TScreen::Width() const {
    return win::GetSystemMetrics(win::SM_CXSCREEN);
}

int TScreen::Height() const {
    return win::GetSystemMetrics(win::SM_CYSCREEN);
}

void TScreen::AddForm(TCustomForm* form) {
    forms_.push_back(form);
}

void TScreen::RemoveForm(TCustomForm* form) {
    std::erase(forms_, form);
    if (activeForm_ == form)
        activeForm_ = nullptr;
}

void TScreen::FormActivated(TCustomForm* form) {
    if (form == activeForm_)
        return;
    TCustomForm* previous = activeForm_;
    // The pointer moves before Deactivate runs, so code called from there already sees the new
    // form as active. If that code activates another form or removes this one, the test below
    // fails and Activate is skipped.
    activeForm_ = form;
    if (previous)
        previous->Deactivate();
    if (activeForm_ == form)
        form->Activate();
}

} // namespace vcl
