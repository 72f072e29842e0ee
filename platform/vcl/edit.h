// Single-line edit boxes. Every change of Text raises OnChange; MaxLength (0: none) limits the
// number of characters.
#pragma once

#include "platform/vcl/win_control.h"

namespace vcl {

class TEdit : public TWinControl {
    VCL_CLASS(TEdit, TWinControl)

    explicit TEdit(TComponent* owner);

    void SetText(const std::string& text) override;
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

    const TNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(const TNotifyEvent& handler) { onChange_ = handler; }

protected:
    bool TakesFocusOnClick() const override { return true; }
    void TextChanged() override;

private:
    int maxLength_ = 0;
    bool readOnly_ = false;
    TNotifyEvent onChange_;
};

} // namespace vcl
