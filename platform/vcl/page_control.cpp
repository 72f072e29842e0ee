/*
 * Manages a row of tabs and the one sheet shown below it. Pages are counted in two ways: by
 * position in pages_, and by position among the pages whose tabs show, which is what TabIndex,
 * TabRect and the mouse and key handling use. Both kinds of user input end in SelectTab, which
 * raises the events around SetActivePage.
 */
#include "platform/vcl/page_control.h"

#include <algorithm>

#include "platform/vcl/class_publisher.h"
#include "platform/vcl/tab_sheet.h"
#include "platform/vcl/text_metrics.h"
#include "platform/win/messages.h"

namespace vcl {

VCL_PUBLISH(TPageControl) {
    p.Property("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage);
    p.Property("Align", &TPageControl::Align, &TPageControl::SetAlign);
    p.Property("Enabled", &TPageControl::Enabled, &TPageControl::SetEnabled);
    p.Property("Font", &TPageControl::Font, &TPageControl::SetFont);
    p.Property("ParentFont", &TPageControl::ParentFont, &TPageControl::SetParentFont);
    p.Property("ParentShowHint", &TPageControl::ParentShowHint, &TPageControl::SetParentShowHint);
    p.Property("ShowHint", &TPageControl::ShowHint, &TPageControl::SetShowHint);
    p.Property("TabHeight", &TPageControl::TabHeight, &TPageControl::SetTabHeight);
    p.Property("TabOrder", &TPageControl::TabOrder, &TPageControl::SetTabOrder);
    p.Property("TabStop", &TPageControl::TabStop, &TPageControl::SetTabStop);
    p.Property("TabWidth", &TPageControl::TabWidth, &TPageControl::SetTabWidth);
    p.Property("Visible", &TPageControl::Visible, &TPageControl::SetVisible);
    p.Property("OnChange", &TPageControl::OnChange, &TPageControl::SetOnChange);
    p.Property("OnChanging", &TPageControl::OnChanging, &TPageControl::SetOnChanging);
    p.Property("OnEnter", &TPageControl::OnEnter, &TPageControl::SetOnEnter);
    p.Property("OnExit", &TPageControl::OnExit, &TPageControl::SetOnExit);
}

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
}

TTabSheet* TPageControl::Pages(int index) const {
    if (index < 0 || index >= PageCount())
        throw EListError::IndexOutOfBounds(index);
    return pages_[size_t(index)];
}

TPageControl::~TPageControl() {
    // The sheets go with the control (they are its children) but must not look back at it.
    for (TTabSheet* page : pages_)
        page->pageControl_ = nullptr;
}

void TPageControl::InsertPage(TTabSheet* page) {
    pages_.push_back(page);
    Invalidate();
}

// Clears the active page first so that it does not point at a sheet outside the list. No neighbour
// is activated in its place.
void TPageControl::RemovePage(TTabSheet* page) {
    if (page == activePage_)
        activePage_ = nullptr;
    std::erase(pages_, page);
    Invalidate();
}

// The index counts positions after the page has been taken out. With A, B, C, moving A to 1 gives
// B, A, C, and moving it to 5 is clamped to 2 and gives B, C, A.
void TPageControl::MovePage(TTabSheet* page, int index) {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end())
        return;
    pages_.erase(it);
    index = std::clamp(index, 0, PageCount());
    pages_.insert(pages_.begin() + index, page);
    Invalidate();
}

// Ignores a sheet that belongs to another page control. Null is accepted and leaves no page
// showing.
void TPageControl::SetActivePage(TTabSheet* page) {
    if (page && page->PageControl() != this)
        return;
    if (page == activePage_)
        return;
    // activePage_ changes before any visibility does, so code reached from these calls already
    // sees the new page. The old page is hidden last, once the new one is in front of it.
    TTabSheet* previous = activePage_;
    activePage_ = page;
    if (page) {
        page->BringToFront();
        page->SetVisible(true);
    }
    if (previous)
        previous->SetVisible(false);
    Invalidate();
}

int TPageControl::ActivePageIndex() const {
    auto it = std::find(pages_.begin(), pages_.end(), activePage_);
    return activePage_ && it != pages_.end() ? int(it - pages_.begin()) : -1;
}

// An index out of range clears the active page, whereas SetTabIndex ignores one.
void TPageControl::SetActivePageIndex(int index) {
    SetActivePage(index >= 0 && index < PageCount() ? pages_[size_t(index)] : nullptr);
}

std::vector<TTabSheet*> TPageControl::VisibleTabs() const {
    std::vector<TTabSheet*> tabs;
    for (TTabSheet* page : pages_)
        if (page->TabVisible())
            tabs.push_back(page);
    return tabs;
}

// With pages A, B, C where B's tab is hidden and C is active, this gives 1 while ActivePageIndex
// gives 2. An active page whose own tab is hidden gives -1.
int TPageControl::TabIndex() const {
    auto tabs = VisibleTabs();
    auto it = std::find(tabs.begin(), tabs.end(), activePage_);
    return activePage_ && it != tabs.end() ? int(it - tabs.begin()) : -1;
}

void TPageControl::SetTabIndex(int index) {
    auto tabs = VisibleTabs();
    if (index >= 0 && index < int(tabs.size()))
        SetActivePage(tabs[size_t(index)]);
}

void TPageControl::SetTabHeight(int height) {
    tabHeight_ = height;
    // The page area starts below the tab row, so its height moves the sheets. The tab width has no
    // part in DisplayRect, which is why SetTabWidth only repaints.
    Realign();
    Invalidate();
}

void TPageControl::SetTabWidth(int width) {
    tabWidth_ = width;
    Invalidate();
}

int TPageControl::TabRowHeight() const {
    return tabHeight_ > 0 ? tabHeight_ : MeasureText(*Font(), "Ag").Y + 7;
}

// Adds up widths from x = 2, as captions may differ in width. With TabWidth 50, tab 0 spans 2 to
// 52 and tab 1 spans 52 to 102. An index without a tab gives a default rectangle.
TRect TPageControl::TabRect(int tabIndex) const {
    auto tabs = VisibleTabs();
    int x = 2;
    for (int i = 0; i < int(tabs.size()); ++i) {
        int width =
            tabWidth_ > 0 ? tabWidth_ : MeasureText(*Font(), DisplayText(tabs[size_t(i)]->Caption())).X + 12;
        if (i == tabIndex)
            return {x, 2, x + width, TabRowHeight()};
        x += width;
    }
    return {};
}

TRect TPageControl::DisplayRect() const {
    // The max calls keep right and bottom from falling before left and top: a client width of 3
    // gives right = 4, an area of no width.
    return {4, TabRowHeight() + 4, std::max(4, ClientWidth() - 4),
            std::max(TabRowHeight() + 4, ClientHeight() - 4)};
}

// allow starts as true, so the change goes ahead unless OnChanging clears it. OnChange comes last
// and finds ActivePage already updated. Choosing the active tab again raises neither event.
void TPageControl::SelectTab(TTabSheet* page) {
    if (!page || page == activePage_)
        return;
    bool allow = true;
    onChanging_(this, allow);
    if (!allow)
        return;
    SetActivePage(page);
    onChange_(this);
}

void TPageControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TWinControl::MouseDown(button, shift, x, y);
    if (button != mbLeft)
        return;
    auto tabs = VisibleTabs();
    for (int i = 0; i < int(tabs.size()); ++i)
        if (TabRect(i).Contains({x, y})) {
            SelectTab(tabs[size_t(i)]);
            return;
        }
}

bool TPageControl::ControlKey(win::WORD key) {
    int step = key == win::VK_RIGHT || key == win::VK_DOWN ? 1
               : key == win::VK_LEFT || key == win::VK_UP  ? -1
                                                           : 0;
    auto tabs = VisibleTabs();
    if (step == 0 || tabs.empty())
        return false;
    // Stops at the ends without wrapping round: on the last of three tabs, right gives 3, clamped
    // to 2, and SelectTab does nothing. The key still counts as handled. With no current tab,
    // TabIndex is -1 and either direction lands on 0.
    int index = std::clamp(TabIndex() + step, 0, int(tabs.size()) - 1);
    SelectTab(tabs[size_t(index)]);
    return true;
}

} // namespace vcl
