/*
 * Implements a check box with two or three states. User clicks go through Toggle, which works out
 * the next state, and code may set State or Checked directly; both end in SetState, the one place
 * that stores the state, repaints and raises the click.
 */
#include "platform/vcl/check_box.h"

#include "platform/vcl/class_publisher.h"

namespace vcl {

const TEnumInfo& EnumInfo(TCheckBoxState) {
    // The names follow the order of the enum's values; keep the two lists in step.
    static const TEnumInfo info("TCheckBoxState", {"cbUnchecked", "cbChecked", "cbGrayed"});
    return info;
}

VCL_PUBLISH(TCheckBox) {
    p.Property("Alignment", &TCheckBox::Alignment, &TCheckBox::SetAlignment);
    p.Property("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed);
    p.Property("Caption", &TCheckBox::Caption, &TCheckBox::SetCaption);
    // Checked is a two-valued view of State: a grayed box reads as false, and setting false on it
    // unchecks it.
    p.Property("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked);
    p.Property("Color", &TCheckBox::Color, &TCheckBox::SetColor);
    p.Property("Ctl3D", &TCheckBox::Ctl3D, &TCheckBox::SetCtl3D);
    p.Property("Enabled", &TCheckBox::Enabled, &TCheckBox::SetEnabled);
    p.Property("Font", &TCheckBox::Font, &TCheckBox::SetFont);
    p.Property("ParentColor", &TCheckBox::ParentColor, &TCheckBox::SetParentColor);
    p.Property("ParentCtl3D", &TCheckBox::ParentCtl3D, &TCheckBox::SetParentCtl3D);
    p.Property("ParentFont", &TCheckBox::ParentFont, &TCheckBox::SetParentFont);
    p.Property("ParentShowHint", &TCheckBox::ParentShowHint, &TCheckBox::SetParentShowHint);
    p.Property("ShowHint", &TCheckBox::ShowHint, &TCheckBox::SetShowHint);
    p.Property("State", &TCheckBox::State, &TCheckBox::SetState);
    p.Property("TabOrder", &TCheckBox::TabOrder, &TCheckBox::SetTabOrder);
    p.Property("TabStop", &TCheckBox::TabStop, &TCheckBox::SetTabStop);
    p.Property("Visible", &TCheckBox::Visible, &TCheckBox::SetVisible);
    p.Property("OnClick", &TCheckBox::OnClick, &TCheckBox::SetOnClick);
    p.Property("OnEnter", &TCheckBox::OnEnter, &TCheckBox::SetOnEnter);
    p.Property("OnExit", &TCheckBox::OnExit, &TCheckBox::SetOnExit);
    p.Property("OnKeyDown", &TCheckBox::OnKeyDown, &TCheckBox::SetOnKeyDown);
    p.Property("OnMouseDown", &TCheckBox::OnMouseDown, &TCheckBox::SetOnMouseDown);
    p.Property("OnMouseMove", &TCheckBox::OnMouseMove, &TCheckBox::SetOnMouseMove);
    p.Property("OnMouseUp", &TCheckBox::OnMouseUp, &TCheckBox::SetOnMouseUp);
}

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner) {
    SetBounds(0, 0, 97, 17);
}

void TCheckBox::SetState(TCheckBoxState state) {
    // An unchanged state raises no click, which also ends the recursion if a click handler sets
    // the same state again.
    if (state == state_)
        return;
    state_ = state;
    Invalidate();
    // Comes after the state is stored, so handlers read the new one. It must be Click and not
    // UserClick, which would toggle the box again.
    Click();
}

void TCheckBox::SetAlignment(TAlignment alignment) {
    if (alignment != alignment_) {
        alignment_ = alignment;
        Invalidate();
    }
}

// With AllowGrayed the cycle is unchecked, grayed, checked, unchecked; without it, grayed is
// skipped. A box already grayed goes to checked whatever AllowGrayed says.
void TCheckBox::Toggle() {
    switch (state_) {
    case cbUnchecked:
        SetState(allowGrayed_ ? cbGrayed : cbChecked);
        break;
    case cbChecked:
        SetState(cbUnchecked);
        break;
    case cbGrayed:
        SetState(cbChecked);
        break;
    }
}

} // namespace vcl
