// A page of a page control: placed in a page control (as its child, or through SetPageControl), it
// fills the page control's page area and shows while it is the active page.
#pragma once

#include "platform/vcl/win_control.h"

namespace vcl {

class TPageControl;

class TTabSheet : public TWinControl {
    VCL_CLASS(TTabSheet, TWinControl)

    explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;

    TPageControl* PageControl() const { return pageControl_; }
    void SetPageControl(TPageControl* pageControl);
    // The sheet's place among the pages, -1 outside a page control.
    int PageIndex() const;
    void SetPageIndex(int index);
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool visible);

    void SetParent(TWinControl* parent) override;

    const TNotifyEvent& OnShow() const { return onShow_; }
    void SetOnShow(const TNotifyEvent& handler) { onShow_ = handler; }
    const TNotifyEvent& OnHide() const { return onHide_; }
    void SetOnHide(const TNotifyEvent& handler) { onHide_ = handler; }

protected:
    void VisibleChanged() override;

private:
    friend class TPageControl;

    TPageControl* pageControl_ = nullptr;
    bool tabVisible_ = true;
    TNotifyEvent onShow_;
    TNotifyEvent onHide_;
};

} // namespace vcl
