// Scroll boxes: a client area larger than the box, scrolled by its bars. Scrolling moves the
// children. The screen draws the bars; a click on an arrow scrolls by the increment, one on the
// trough by a page.
#pragma once

#include <memory>

#include "platform/vcl/control_scroll_bar.h"
#include "platform/vcl/win_control.h"

namespace vcl {

class TScrollBox : public TWinControl {
    VCL_CLASS(TScrollBox, TWinControl)

    explicit TScrollBox(TComponent* owner);

    TControlScrollBar* HorzScrollBar() const { return horizontal_.get(); }
    void SetHorzScrollBar(const TControlScrollBar* bar) { horizontal_->Assign(bar); }
    TControlScrollBar* VertScrollBar() const { return vertical_.get(); }
    void SetVertScrollBar(const TControlScrollBar* bar) { vertical_->Assign(bar); }
    // The ranges follow the children.
    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool autoScroll);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    // Moves the children by the change of position.
    void ScrollBy(int dx, int dy);

protected:
    TRect FrameInsets() const override;
    void AlignControls(TControl* first, TRect& area) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    friend class TControlScrollBar;

    void UpdateScrollBars();
    void CalculateRanges();
    void ScrollBarClicked(TControlScrollBar& bar, int along, int length);

    std::unique_ptr<TControlScrollBar> horizontal_;
    std::unique_ptr<TControlScrollBar> vertical_;
    bool autoScroll_ = true;
    TBorderStyle borderStyle_ = bsSingle;
    bool updating_ = false;
};

} // namespace vcl
