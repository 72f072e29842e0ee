/*
 * Implements push buttons that answer a click or the dialog keys Enter and Escape. DialogKey asks
 * IsActiveDefault whether Enter belongs to this button, and Click passes the button's modal result
 * to the form.
 */
#include "platform/vcl/button.h"

#include "platform/vcl/class_publisher.h"
#include "platform/vcl/custom_form.h"
#include "platform/win/messages.h"

namespace vcl {

VCL_PUBLISH(TButton) {
    p.Property("Cancel", &TButton::Cancel, &TButton::SetCancel);
    p.Property("Caption", &TButton::Caption, &TButton::SetCaption);
    p.Property("Default", &TButton::Default, &TButton::SetDefault);
    p.Property("Enabled", &TButton::Enabled, &TButton::SetEnabled);
    p.Property("Font", &TButton::Font, &TButton::SetFont);
    p.Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult);
    p.Property("ParentFont", &TButton::ParentFont, &TButton::SetParentFont);
    p.Property("ParentShowHint", &TButton::ParentShowHint, &TButton::SetParentShowHint);
    p.Property("ShowHint", &TButton::ShowHint, &TButton::SetShowHint);
    p.Property("TabOrder", &TButton::TabOrder, &TButton::SetTabOrder);
    p.Property("TabStop", &TButton::TabStop, &TButton::SetTabStop);
    p.Property("Visible", &TButton::Visible, &TButton::SetVisible);
    p.Property("OnClick", &TButton::OnClick, &TButton::SetOnClick);
    p.Property("OnEnter", &TButton::OnEnter, &TButton::SetOnEnter);
    p.Property("OnExit", &TButton::OnExit, &TButton::SetOnExit);
    p.Property("OnKeyDown", &TButton::OnKeyDown, &TButton::SetOnKeyDown);
    p.Property("OnMouseDown", &TButton::OnMouseDown, &TButton::SetOnMouseDown);
    p.Property("OnMouseMove", &TButton::OnMouseMove, &TButton::SetOnMouseMove);
    p.Property("OnMouseUp", &TButton::OnMouseUp, &TButton::SetOnMouseUp);
}

TButton::TButton(TComponent* owner) : TButtonControl(owner) {
    SetBounds(0, 0, 75, 25);
}

// Does not clear the flag on other buttons.
void TButton::SetDefault(bool value) {
    if (value != default_) {
        default_ = value;
        Invalidate();
    }
}

// Focus wins over the Default flag. With the focus in an edit field the default button is active;
// once another TButton is the active control, that one takes over and this returns false.
bool TButton::IsActiveDefault() const {
    TCustomForm* form = ParentForm();
    if (Focused())
        return true;
    return default_ && !(form && dynamic_cast<TButton*>(form->ActiveControl()));
}

// The form's result is set before the inherited Click, so code run by that call finds it in place
// and can still change it. Without a parent form only the inherited part runs.
void TButton::Click() {
    if (TCustomForm* form = ParentForm())
        form->SetModalResult(modalResult_);
    TButtonControl::Click();
}

bool TButton::DialogKey(win::WORD key) {
    bool mine = (key == win::VK_RETURN && IsActiveDefault()) || (key == win::VK_ESCAPE && cancel_);
    // Returning false leaves the key unclaimed, also when the button matches but cannot take the
    // focus.
    if (!mine || !CanFocus())
        return false;
    UserClick();
    return true;
}

} // namespace vcl
