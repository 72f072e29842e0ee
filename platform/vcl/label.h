// Labels: text on the form. With AutoSize the label takes the size of its text (keeping its width
// and growing downwards when it wraps words).
#pragma once

#include <string>
#include <vector>

#include "platform/vcl/graphic_control.h"

namespace vcl {

class TWinControl;

class TLabel : public TGraphicControl {
    VCL_CLASS(TLabel, TGraphicControl)

    explicit TLabel(TComponent* owner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool show);
    // The control that the label's accelerator focuses.
    TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TWinControl* control);

    // The text as shown, one entry per line.
    std::vector<std::string> Lines() const;
    void Paint(TCanvas& canvas) override;
    void Loaded() override;

protected:
    void TextChanged() override;
    void FontChanged() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void AdjustBounds();

    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
    bool transparent_ = false;
    bool wordWrap_ = false;
    bool showAccelChar_ = true;
    TWinControl* focusControl_ = nullptr;
};

} // namespace vcl
