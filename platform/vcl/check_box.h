// Check boxes. Setting Checked (or State) raises OnClick when the state changes; a click toggles the
// box (through the grayed state when AllowGrayed).
#pragma once

#include "platform/vcl/button_control.h"

namespace vcl {

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
const TEnumInfo& EnumInfo(TCheckBoxState);

class TCheckBox : public TButtonControl {
    VCL_CLASS(TCheckBox, TButtonControl)

    explicit TCheckBox(TComponent* owner);

    bool Checked() const { return state_ == cbChecked; }
    void SetChecked(bool checked) { SetState(checked ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState state);
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool allow) { allowGrayed_ = allow; }
    // Where the caption stands: taRightJustify puts it right of the box.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

    void Toggle();

protected:
    void UserClick() override { Toggle(); }

private:
    TCheckBoxState state_ = cbUnchecked;
    bool allowGrayed_ = false;
    TAlignment alignment_ = taRightJustify;
};

} // namespace vcl
