/*
 * Implements a combo box as an owned string list, a selected index and a flag for the open list.
 * User choices, by mouse or key, go through Choose, which selects and then raises the events;
 * SetItemIndex alone selects silently. Opening and closing go through SetDroppedDown, which keeps
 * the parent form informed of which control has its list open.
 */
#include "platform/vcl/combo_box.h"

#include <algorithm>

#include "platform/vcl/class_publisher.h"
#include "platform/vcl/custom_form.h"
#include "platform/win/messages.h"

namespace vcl {

VCL_PUBLISH(TComboBox) {
    p.Property("Style", &TComboBox::Style, &TComboBox::SetStyle);
    p.Property("Color", &TComboBox::Color, &TComboBox::SetColor);
    p.Property("Ctl3D", &TComboBox::Ctl3D, &TComboBox::SetCtl3D);
    p.Property("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount);
    p.Property("Enabled", &TComboBox::Enabled, &TComboBox::SetEnabled);
    p.Property("Font", &TComboBox::Font, &TComboBox::SetFont);
    p.Property("ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight);
    p.Property("Items", &TComboBox::Items, &TComboBox::SetItems);
    // Needs the items in place first, since an index beyond the list becomes -1. It also
    // overwrites Text.
    p.Property("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex);
    p.Property("MaxLength", &TComboBox::MaxLength, &TComboBox::SetMaxLength);
    p.Property("ParentColor", &TComboBox::ParentColor, &TComboBox::SetParentColor);
    p.Property("ParentCtl3D", &TComboBox::ParentCtl3D, &TComboBox::SetParentCtl3D);
    p.Property("ParentFont", &TComboBox::ParentFont, &TComboBox::SetParentFont);
    p.Property("ParentShowHint", &TComboBox::ParentShowHint, &TComboBox::SetParentShowHint);
    p.Property("ShowHint", &TComboBox::ShowHint, &TComboBox::SetShowHint);
    p.Property("Sorted", &TComboBox::Sorted, &TComboBox::SetSorted);
    p.Property("TabOrder", &TComboBox::TabOrder, &TComboBox::SetTabOrder);
    p.Property("TabStop", &TComboBox::TabStop, &TComboBox::SetTabStop);
    p.Property("Text", &TComboBox::Text, &TComboBox::SetText);
    p.Property("Visible", &TComboBox::Visible, &TComboBox::SetVisible);
    p.Property("OnChange", &TComboBox::OnChange, &TComboBox::SetOnChange);
    p.Property("OnClick", &TComboBox::OnClick, &TComboBox::SetOnClick);
    p.Property("OnEnter", &TComboBox::OnEnter, &TComboBox::SetOnEnter);
    p.Property("OnExit", &TComboBox::OnExit, &TComboBox::SetOnExit);
    p.Property("OnKeyDown", &TComboBox::OnKeyDown, &TComboBox::SetOnKeyDown);
}

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner), items_(std::make_unique<TStringList>()) {
    SetControlStyle({csCaptureMouse, csSetCaption});
    SetBounds(0, 0, 145, 21);
    SetColor(clWindow);
    SetTabStop(true);
    // Edits made directly on the list returned by Items also arrive here, so the index and text
    // stay in step with it.
    items_->SetOnChange(TNotifyEvent([this](TObject*) { ItemsChanged(); }));
}

void TComboBox::SetStyle(TComboBoxStyle style) {
    if (style != style_) {
        style_ = style;
        Invalidate();
    }
}

// The selection is kept by position, not by text: the box shows whatever item now stands at the
// index. If index 4 is selected and three items remain, the index becomes -1 and the text is left
// as it was.
void TComboBox::ItemsChanged() {
    if (itemIndex_ >= items_->Count())
        itemIndex_ = -1;
    if (itemIndex_ >= 0)
        SetText(items_->Strings(itemIndex_));
    Invalidate();
}

// Any index outside the list means no selection and clears the text.
void TComboBox::SetItemIndex(int index) {
    if (index < -1 || index >= items_->Count())
        index = -1;
    itemIndex_ = index;
    SetText(index >= 0 ? items_->Strings(index) : std::string());
    Invalidate();
}

void TComboBox::SetItemHeight(int height) {
    if (height != itemHeight_) {
        itemHeight_ = height;
        Invalidate();
    }
}

void TComboBox::Choose(int index) {
    // Selecting first lets the handlers of both events read the new index and text.
    SetItemIndex(index);
    Click();
    onChange_(this);
}

void TComboBox::SetDroppedDown(bool dropped) {
    // Makes closing a closed list harmless, so DoExit and EnabledChanged need not check first.
    if (dropped == droppedDown_)
        return;
    droppedDown_ = dropped;
    if (TCustomForm* form = ParentForm())
        form->SetDropDownControl(dropped ? this : nullptr);
    Invalidate();
}

TRect TComboBox::DropDownRect() const {
    if (!droppedDown_)
        return {};
    TRect box = ScreenBounds();
    // An empty list still shows one row. The inner max keeps the upper bound at 1 or more, as
    // clamp requires. With 20 items, 8 rows allowed and a height of 13, the list is 8 * 13 + 2 =
    // 106 pixels high.
    int rows = std::clamp(items_->Count(), 1, std::max(1, dropDownCount_));
    return {box.Left, box.Bottom, box.Right, box.Bottom + rows * itemHeight_ + 2};
}

void TComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TWinControl::MouseDown(button, shift, x, y);
    if (button == mbLeft)
        SetDroppedDown(!droppedDown_);
}

void TComboBox::DropDownClick(TPoint screenPoint) {
    // Taken before closing, because the rectangle is empty once the list is closed.
    TRect list = DropDownRect();
    SetDroppedDown(false);
    if (!list.Contains(screenPoint))
        return;
    // Skips the one-pixel top border. With height 13, a click 27 pixels below the top gives 26 /
    // 13 = 2, the third item.
    int index = (screenPoint.Y - list.Top - 1) / itemHeight_;
    if (index >= 0 && index < items_->Count())
        Choose(index);
}

void TComboBox::DoExit() {
    // Closed before the inherited call, so exit handlers find the list already shut.
    SetDroppedDown(false);
    TWinControl::DoExit();
}

void TComboBox::EnabledChanged() {
    if (!Enabled())
        SetDroppedDown(false);
    TWinControl::EnabledChanged();
}

bool TComboBox::ControlKey(win::WORD key) {
    int next = itemIndex_;
    switch (key) {
    case win::VK_UP:
    case win::VK_LEFT:
        // With nothing selected, -1, this gives 0, so Up picks the first item.
        next = std::max(0, itemIndex_ - 1);
        break;
    case win::VK_DOWN:
    case win::VK_RIGHT:
        next = std::min(items_->Count() - 1, itemIndex_ + 1);
        break;
    case win::VK_HOME:
        next = 0;
        break;
    case win::VK_END:
        next = items_->Count() - 1;
        break;
    case win::VK_F4:
        SetDroppedDown(!droppedDown_);
        return true;
    case win::VK_RETURN:
    case win::VK_ESCAPE:
        // While the list is closed, Enter and Escape are left unclaimed.
        if (!droppedDown_)
            return false;
        SetDroppedDown(false);
        return true;
    default:
        return false;
    }
    // The count check matters for an empty list, where Home would give 0 against an index of -1.
    // At either end of the list an arrow key changes nothing and raises no events, yet is still
    // consumed.
    if (items_->Count() > 0 && next != itemIndex_)
        Choose(next);
    return true;
}

} // namespace vcl
