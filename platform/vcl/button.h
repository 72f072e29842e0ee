// Push buttons. A click sets the form's ModalResult to the button's (a modal form then closes); Enter
// clicks the default button (or the focused button), Escape the cancel button.
#pragma once

#include "platform/vcl/button_control.h"

namespace vcl {

class TButton : public TButtonControl {
    VCL_CLASS(TButton, TButtonControl)

    explicit TButton(TComponent* owner);

    bool Default() const { return default_; }
    void SetDefault(bool value);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool value) { cancel_ = value; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    // Shown with the default frame: the focused button, or the default one while no button has the focus.
    bool IsActiveDefault() const;

    void Click() override;

protected:
    bool DialogKey(win::WORD key) override;

private:
    bool default_ = false;
    bool cancel_ = false;
    TModalResult modalResult_ = mrNone;
};

} // namespace vcl
