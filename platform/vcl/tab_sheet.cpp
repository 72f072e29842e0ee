/*
 * Keeps a sheet and its page control in step. Whether the sheet is attached through SetPageControl
 * or by a change of parent, the work is done in SetParent, which leaves the old page control,
 * joins the new one and then changes the parent. pageControl_ holds the link and is null outside a
 * page control, where PageIndex gives -1 and SetPageIndex does nothing.
 */
#include "platform/vcl/tab_sheet.h"

#include "platform/vcl/class_publisher.h"
#include "platform/vcl/page_control.h"

namespace vcl {

VCL_PUBLISH(TTabSheet) {
    p.Property("Caption", &TTabSheet::Caption, &TTabSheet::SetCaption);
    p.Property("Enabled", &TTabSheet::Enabled, &TTabSheet::SetEnabled);
    p.Property("Font", &TTabSheet::Font, &TTabSheet::SetFont);
    p.Property("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex);
    p.Property("ParentFont", &TTabSheet::ParentFont, &TTabSheet::SetParentFont);
    p.Property("ParentShowHint", &TTabSheet::ParentShowHint, &TTabSheet::SetParentShowHint);
    p.Property("ShowHint", &TTabSheet::ShowHint, &TTabSheet::SetShowHint);
    p.Property("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible);
    p.Property("OnEnter", &TTabSheet::OnEnter, &TTabSheet::SetOnEnter);
    p.Property("OnExit", &TTabSheet::OnExit, &TTabSheet::SetOnExit);
    p.Property("OnHide", &TTabSheet::OnHide, &TTabSheet::SetOnHide);
    p.Property("OnShow", &TTabSheet::OnShow, &TTabSheet::SetOnShow);
}

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
    SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
    SetAlign(alClient);
    SetVisible(false);
}

TTabSheet::~TTabSheet() {
    // Leaves the page control here, while the sheet's own members still exist for RemovePage to
    // use.
    SetPageControl(nullptr);
}

void TTabSheet::SetParent(TWinControl* parent) {
    // A parent that is not a page control gives null: the sheet leaves its old pages but still
    // becomes a child of that parent.
    auto* pageControl = dynamic_cast<TPageControl*>(parent);
    if (pageControl != pageControl_) {
        if (pageControl_)
            pageControl_->RemovePage(this);
        // Set before InsertPage, so PageControl() already names the new page control during the
        // insertion.
        pageControl_ = pageControl;
        if (pageControl_)
            pageControl_->InsertPage(this);
    }
    TWinControl::SetParent(parent);
}

void TTabSheet::SetPageControl(TPageControl* pageControl) {
    SetParent(pageControl);
}

int TTabSheet::PageIndex() const {
    if (!pageControl_)
        return -1;
    for (int i = 0; i < pageControl_->PageCount(); ++i)
        if (pageControl_->Pages(i) == this)
            return i;
    return -1;
}

void TTabSheet::SetPageIndex(int index) {
    if (pageControl_)
        pageControl_->MovePage(this, index);
}

void TTabSheet::SetTabVisible(bool visible) {
    if (visible == tabVisible_)
        return;
    tabVisible_ = visible;
    if (pageControl_)
        pageControl_->Invalidate();
}

void TTabSheet::VisibleChanged() {
    TWinControl::VisibleChanged();
    // Changes of Visible while the sheet is being read or destroyed raise neither OnShow nor
    // OnHide.
    if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying))
        return;
    if (Visible())
        onShow_(this);
    else
        onHide_(this);
}

} // namespace vcl
