// The forms of the process and which of them is active. The screen (painting, automation) finds every
// control from here: each form's controls, and their children in child order.
#pragma once

#include <vector>

#include "platform/win/types.h"

namespace vcl {

class TCustomForm;
class TWinControl;

class TScreen {
public:
    // Forms in creation order.
    int FormCount() const { return int(forms_.size()); }
    TCustomForm* Forms(int index) const;
    TCustomForm* FindForm(win::HWND hwnd) const;
    // The form that was activated last (a message box taking the activation does not change it).
    TCustomForm* ActiveForm() const { return activeForm_; }
    TWinControl* ActiveControl() const;
    int Width() const;
    int Height() const;

private:
    friend class TCustomForm;

    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);
    // Makes form the active form: OnDeactivate of the previous one, then OnActivate of form.
    void FormActivated(TCustomForm* form);

    std::vector<TCustomForm*> forms_;
    TCustomForm* activeForm_ = nullptr;
};

extern TScreen* const Screen;

} // namespace vcl
