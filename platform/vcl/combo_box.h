// Combo boxes. The items are a string list; ItemIndex selects one. A choice of the user (from the
// dropped-down list, or with the arrow keys) raises OnClick and OnChange; setting ItemIndex in code
// raises nothing. A click on the box, or F4, drops the list down over the form (the screen draws it
// below the box) and the next click chooses an item or closes it; F4, Enter or Escape close it too.
#pragma once

#include <memory>

#include "platform/vcl/string_list.h"
#include "platform/vcl/win_control.h"

namespace vcl {

class TComboBox : public TWinControl {
    VCL_CLASS(TComboBox, TWinControl)

    explicit TComboBox(TComponent* owner);

    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle style);
    TStringList* Items() const { return items_.get(); }
    void SetItems(const TStringList* items) { items_->Assign(items); }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int count) { dropDownCount_ = count; }
    bool Sorted() const { return items_->Sorted(); }
    void SetSorted(bool sorted) { items_->SetSorted(sorted); }
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length) { maxLength_ = length; }

    bool DroppedDown() const { return droppedDown_; }
    void SetDroppedDown(bool dropped);
    // The dropped-down list, in screen coordinates (empty while closed).
    TRect DropDownRect() const;

    const TNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(const TNotifyEvent& handler) { onChange_ = handler; }

protected:
    bool TakesFocusOnClick() const override { return true; }
    bool ControlKey(win::WORD key) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void DropDownClick(TPoint screenPoint) override;
    // The list closes when the box loses the focus or is disabled.
    void DoExit() override;
    void EnabledChanged() override;

private:
    void ItemsChanged();
    // The user chose item index.
    void Choose(int index);

    TComboBoxStyle style_ = csDropDown;
    std::unique_ptr<TStringList> items_;
    int itemIndex_ = -1;
    int itemHeight_ = 13;
    int dropDownCount_ = 8;
    int maxLength_ = 0;
    bool droppedDown_ = false;
    TNotifyEvent onChange_;
};

} // namespace vcl
