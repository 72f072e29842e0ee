/*
 * Publishes the properties of the edit box and keeps its text within the length limit. A new text
 * and a lowered limit both end in SetText, which cuts the text before the base class receives it.
 * A change comes back through TextChanged, which raises OnChange.
 */
#include "platform/vcl/edit.h"

#include "platform/vcl/class_publisher.h"
#include "platform/vcl/text_metrics.h"

namespace vcl {

VCL_PUBLISH(TEdit) {
    p.Property("Color", &TEdit::Color, &TEdit::SetColor);
    p.Property("Ctl3D", &TEdit::Ctl3D, &TEdit::SetCtl3D);
    p.Property("Enabled", &TEdit::Enabled, &TEdit::SetEnabled);
    p.Property("Font", &TEdit::Font, &TEdit::SetFont);
    p.Property("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength);
    p.Property("ParentColor", &TEdit::ParentColor, &TEdit::SetParentColor);
    p.Property("ParentCtl3D", &TEdit::ParentCtl3D, &TEdit::SetParentCtl3D);
    p.Property("ParentFont", &TEdit::ParentFont, &TEdit::SetParentFont);
    p.Property("ParentShowHint", &TEdit::ParentShowHint, &TEdit::SetParentShowHint);
    p.Property("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly);
    p.Property("ShowHint", &TEdit::ShowHint, &TEdit::SetShowHint);
    p.Property("TabOrder", &TEdit::TabOrder, &TEdit::SetTabOrder);
    p.Property("TabStop", &TEdit::TabStop, &TEdit::SetTabStop);
    p.Property("Text", &TEdit::Text, &TEdit::SetText);
    p.Property("Visible", &TEdit::Visible, &TEdit::SetVisible);
    p.Property("OnChange", &TEdit::OnChange, &TEdit::SetOnChange);
    p.Property("OnClick", &TEdit::OnClick, &TEdit::SetOnClick);
    p.Property("OnEnter", &TEdit::OnEnter, &TEdit::SetOnEnter);
    p.Property("OnExit", &TEdit::OnExit, &TEdit::SetOnExit);
    p.Property("OnKeyDown", &TEdit::OnKeyDown, &TEdit::SetOnKeyDown);
}

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    SetControlStyle({csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
    SetBounds(0, 0, 121, 21);
    SetColor(clWindow);
    SetTabStop(true);
}

void TEdit::SetText(const std::string& text) {
    // The limit counts characters, not bytes, and a limit of zero or below leaves the text whole.
    TWinControl::SetText(maxLength_ > 0 ? Utf8Prefix(text, maxLength_) : text);
}

void TEdit::SetMaxLength(int length) {
    maxLength_ = length;
    // If the text is "abcdef", a new limit of 4 cuts it to "abcd"; raising the limit later does
    // not bring the rest back.
    if (maxLength_ > 0 && Utf8Length(Text()) > maxLength_)
        SetText(Text());
}

void TEdit::TextChanged() {
    // The base class handles the change first, so the handler runs after it.
    TWinControl::TextChanged();
    onChange_(this);
}

} // namespace vcl
