// Page controls: tabs along the top, one page (a TTabSheet) shown below them. Choosing a tab with the
// mouse or the arrow keys asks OnChanging, shows the page and raises OnChange; setting ActivePage in
// code raises neither.
#pragma once

#include <vector>

#include "platform/vcl/win_control.h"

namespace vcl {

class TTabSheet;

using TTabChangingEvent = Event<TObject*, bool&>;

class TPageControl : public TWinControl {
    VCL_CLASS(TPageControl, TWinControl)

    explicit TPageControl(TComponent* owner);
    ~TPageControl() override;

    int PageCount() const { return int(pages_.size()); }
    // EListError for an index outside 0 .. PageCount - 1.
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const { return activePage_; }
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    // The active page's place among the pages whose tabs show, -1 without one.
    int TabIndex() const;
    void SetTabIndex(int index);
    // 0: as high (or wide) as the captions need.
    int TabHeight() const { return tabHeight_; }
    void SetTabHeight(int height);
    int TabWidth() const { return tabWidth_; }
    void SetTabWidth(int width);

    // The pages whose tabs show, in order, and the tab of each (client coordinates).
    std::vector<TTabSheet*> VisibleTabs() const;
    TRect TabRect(int tabIndex) const;
    // The area the active page fills.
    TRect DisplayRect() const;

    const TNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(const TNotifyEvent& handler) { onChange_ = handler; }
    const TTabChangingEvent& OnChanging() const { return onChanging_; }
    void SetOnChanging(const TTabChangingEvent& handler) { onChanging_ = handler; }

protected:
    TRect AlignArea() const override { return DisplayRect(); }
    bool TakesFocusOnClick() const override { return true; }
    bool ControlKey(win::WORD key) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    friend class TTabSheet;

    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void MovePage(TTabSheet* page, int index);
    // A tab chosen by the user.
    void SelectTab(TTabSheet* page);
    int TabRowHeight() const;

    std::vector<TTabSheet*> pages_;
    TTabSheet* activePage_ = nullptr;
    int tabHeight_ = 0;
    int tabWidth_ = 0;
    TNotifyEvent onChange_;
    TTabChangingEvent onChanging_;
};

} // namespace vcl
