// Radio buttons: the buttons of one parent form a group. Becoming checked unchecks the others of the
// group and raises OnClick; unchecking raises nothing, and clicking a checked button changes nothing.
// Only the checked button of a group is a tab stop; the arrow keys move to the next button of the
// group and check it.
#pragma once

#include "platform/vcl/button_control.h"

namespace vcl {

class TRadioButton : public TButtonControl {
    VCL_CLASS(TRadioButton, TButtonControl)

    explicit TRadioButton(TComponent* owner);

    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

protected:
    void UserClick() override { SetChecked(true); }
    bool ControlKey(win::WORD key) override;

private:
    bool checked_ = false;
    TAlignment alignment_ = taRightJustify;
};

} // namespace vcl
