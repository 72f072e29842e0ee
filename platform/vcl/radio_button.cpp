/*
 * Keeps at most one button checked among siblings by letting the button being checked clear the
 * others. Clicks and arrow keys both end in SetChecked, which updates the state, the tab stop and
 * the siblings before it raises the click. The group is not stored anywhere: it is worked out from
 * the parent's controls each time it is needed.
 */
#include "platform/vcl/radio_button.h"

#include <vector>

#include "platform/vcl/class_publisher.h"
#include "platform/win/messages.h"

namespace vcl {

VCL_PUBLISH(TRadioButton) {
    p.Property("Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment);
    p.Property("Caption", &TRadioButton::Caption, &TRadioButton::SetCaption);
    p.Property("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked);
    p.Property("Color", &TRadioButton::Color, &TRadioButton::SetColor);
    p.Property("Ctl3D", &TRadioButton::Ctl3D, &TRadioButton::SetCtl3D);
    p.Property("Enabled", &TRadioButton::Enabled, &TRadioButton::SetEnabled);
    p.Property("Font", &TRadioButton::Font, &TRadioButton::SetFont);
    p.Property("ParentColor", &TRadioButton::ParentColor, &TRadioButton::SetParentColor);
    p.Property("ParentCtl3D", &TRadioButton::ParentCtl3D, &TRadioButton::SetParentCtl3D);
    p.Property("ParentFont", &TRadioButton::ParentFont, &TRadioButton::SetParentFont);
    p.Property("ParentShowHint", &TRadioButton::ParentShowHint, &TRadioButton::SetParentShowHint);
    p.Property("ShowHint", &TRadioButton::ShowHint, &TRadioButton::SetShowHint);
    p.Property("TabOrder", &TRadioButton::TabOrder, &TRadioButton::SetTabOrder);
    p.Property("TabStop", &TRadioButton::TabStop, &TRadioButton::SetTabStop);
    p.Property("Visible", &TRadioButton::Visible, &TRadioButton::SetVisible);
    p.Property("OnClick", &TRadioButton::OnClick, &TRadioButton::SetOnClick);
    p.Property("OnDblClick", &TRadioButton::OnDblClick, &TRadioButton::SetOnDblClick);
    p.Property("OnEnter", &TRadioButton::OnEnter, &TRadioButton::SetOnEnter);
    p.Property("OnExit", &TRadioButton::OnExit, &TRadioButton::SetOnExit);
    p.Property("OnKeyDown", &TRadioButton::OnKeyDown, &TRadioButton::SetOnKeyDown);
    p.Property("OnMouseDown", &TRadioButton::OnMouseDown, &TRadioButton::SetOnMouseDown);
    p.Property("OnMouseMove", &TRadioButton::OnMouseMove, &TRadioButton::SetOnMouseMove);
    p.Property("OnMouseUp", &TRadioButton::OnMouseUp, &TRadioButton::SetOnMouseUp);
}

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) {
    SetBounds(0, 0, 113, 17);
    // Matches the unchecked starting state; SetChecked then moves the tab stop along with the
    // check.
    SetTabStop(false);
}

void TRadioButton::SetChecked(bool checked) {
    // Stops a second click on a checked button from raising OnClick again.
    if (checked == checked_)
        return;
    checked_ = checked;
    SetTabStop(checked);
    Invalidate();
    // Unchecking ends here, so clearing a sibling neither touches the rest of the group nor raises
    // a click.
    if (!checked)
        return;
    if (TWinControl* parent = Parent())
        for (int i = 0; i < parent->ControlCount(); ++i)
            if (auto* sibling = dynamic_cast<TRadioButton*>(parent->Controls(i)); sibling && sibling != this)
                sibling->SetChecked(false);
    // Comes last, so that a click handler finds this button checked and its siblings already
    // cleared.
    Click();
}

void TRadioButton::SetAlignment(TAlignment alignment) {
    if (alignment != alignment_) {
        alignment_ = alignment;
        Invalidate();
    }
}

bool TRadioButton::ControlKey(win::WORD key) {
    // Down and Right go forward, Up and Left go back; 0 leaves the key to the base class.
    int step = key == win::VK_DOWN || key == win::VK_RIGHT ? 1
               : key == win::VK_UP || key == win::VK_LEFT  ? -1
                                                           : 0;
    if (step == 0 || !Parent())
        return TButtonControl::ControlKey(key);
    std::vector<TWinControl*> order;
    Parent()->GetTabOrderList(order);
    // The group for the arrow keys is narrower than the one SetChecked clears: only siblings in
    // the tab order list that can take the focus count.
    std::vector<TRadioButton*> group;
    for (TWinControl* control : order)
        if (auto* radio = dynamic_cast<TRadioButton*>(control);
            radio && radio->Parent() == Parent() && radio->CanFocus())
            group.push_back(radio);
    int count = int(group.size());
    int index = 0;
    while (index < count && group[size_t(index)] != this)
        ++index;
    // With nowhere to go, or when this button is not in the group itself, the key still counts as
    // handled.
    if (count < 2 || index == count)
        return true;
    // Adding count before the second remainder keeps the index from going negative: in a group of
    // 3, going back from 0 gives -1, then 2, and going forward from 2 gives 0.
    TRadioButton* next = group[size_t(((index + step) % count + count) % count)];
    next->SetFocus();
    // The check follows the focus only if the focus really arrived, so a refused move leaves the
    // checked button as it was.
    if (next->Focused())
        next->SetChecked(true);
    return true;
}

} // namespace vcl
