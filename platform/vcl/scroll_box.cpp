/*
 * Lays children out on an area that may exceed the box and works out which bars are needed to
 * reach it. AlignControls widens the area to the ranges, lets the base class place the children,
 * then has UpdateScrollBars measure them and decide which bars show. The bars' shown_ flags feed
 * back into FrameInsets, which reserves their room. A click outside the client area becomes a new
 * bar position, while ScrollBy shifts the children themselves, so their coordinates are relative
 * to the current position.
 */
#include "platform/vcl/scroll_box.h"

#include <algorithm>

#include "platform/vcl/class_publisher.h"
#include "platform/vcl/placement.h"

namespace vcl {

VCL_PUBLISH(TScrollBox) {
    p.Property("Align", &TScrollBox::Align, &TScrollBox::SetAlign);
    p.Property("AutoScroll", &TScrollBox::AutoScroll, &TScrollBox::SetAutoScroll);
    p.Property("BorderStyle", &TScrollBox::BorderStyle, &TScrollBox::SetBorderStyle);
    p.Property("Color", &TScrollBox::Color, &TScrollBox::SetColor);
    p.Property("Ctl3D", &TScrollBox::Ctl3D, &TScrollBox::SetCtl3D);
    p.Property("Enabled", &TScrollBox::Enabled, &TScrollBox::SetEnabled);
    p.Property("Font", &TScrollBox::Font, &TScrollBox::SetFont);
    p.Property("HorzScrollBar", &TScrollBox::HorzScrollBar, &TScrollBox::SetHorzScrollBar);
    p.Property("ParentColor", &TScrollBox::ParentColor, &TScrollBox::SetParentColor);
    p.Property("ParentCtl3D", &TScrollBox::ParentCtl3D, &TScrollBox::SetParentCtl3D);
    p.Property("ParentFont", &TScrollBox::ParentFont, &TScrollBox::SetParentFont);
    p.Property("ParentShowHint", &TScrollBox::ParentShowHint, &TScrollBox::SetParentShowHint);
    p.Property("ShowHint", &TScrollBox::ShowHint, &TScrollBox::SetShowHint);
    p.Property("TabOrder", &TScrollBox::TabOrder, &TScrollBox::SetTabOrder);
    p.Property("TabStop", &TScrollBox::TabStop, &TScrollBox::SetTabStop);
    p.Property("VertScrollBar", &TScrollBox::VertScrollBar, &TScrollBox::SetVertScrollBar);
    p.Property("Visible", &TScrollBox::Visible, &TScrollBox::SetVisible);
    p.Property("OnClick", &TScrollBox::OnClick, &TScrollBox::SetOnClick);
    p.Property("OnDblClick", &TScrollBox::OnDblClick, &TScrollBox::SetOnDblClick);
    p.Property("OnEnter", &TScrollBox::OnEnter, &TScrollBox::SetOnEnter);
    p.Property("OnExit", &TScrollBox::OnExit, &TScrollBox::SetOnExit);
    p.Property("OnMouseDown", &TScrollBox::OnMouseDown, &TScrollBox::SetOnMouseDown);
    p.Property("OnMouseMove", &TScrollBox::OnMouseMove, &TScrollBox::SetOnMouseMove);
    p.Property("OnMouseUp", &TScrollBox::OnMouseUp, &TScrollBox::SetOnMouseUp);
    p.Property("OnResize", &TScrollBox::OnResize, &TScrollBox::SetOnResize);
}

TScrollBox::TScrollBox(TComponent* owner)
    : TWinControl(owner), horizontal_(std::make_unique<TControlScrollBar>(*this, sbHorizontal)),
      vertical_(std::make_unique<TControlScrollBar>(*this, sbVertical)) {
    SetControlStyle(
        {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks});
    SetBounds(0, 0, 185, 41);
}

// Turning this off stops the recalculation but leaves the last calculated ranges in the bars.
void TScrollBox::SetAutoScroll(bool autoScroll) {
    if (autoScroll != autoScroll_) {
        autoScroll_ = autoScroll;
        UpdateScrollBars();
    }
}

void TScrollBox::SetBorderStyle(TBorderStyle style) {
    if (style != borderStyle_) {
        borderStyle_ = style;
        // The border width enters both FrameInsets and the sums in UpdateScrollBars, so a new
        // style needs both calls.
        PlacementChanged();
        UpdateScrollBars();
    }
}

// The insets run left, top, right, bottom; the vertical bar takes room at the right and the
// horizontal one at the bottom. UpdateScrollBars repeats this border rule, so the two must change
// together.
TRect TScrollBox::FrameInsets() const {
    int border = borderStyle_ == bsSingle ? (Ctl3D() ? 2 : 1) : 0;
    return {border, border, border + (vertical_->shown_ ? TControlScrollBar::kSize : 0),
            border + (horizontal_->shown_ ? TControlScrollBar::kSize : 0)};
}

// Measures the extent of the visible children in unscrolled coordinates; a box without any has
// just the margins as its ranges.
void TScrollBox::CalculateRanges() {
    int right = 0, bottom = 0, rightAligned = 0, bottomAligned = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        if (!child->Visible())
            continue;
        switch (child->Align()) {
        case alNone:
            // Scrolling has moved the child, so the position is added back. At position 30 a child
            // with Left 20 and width 100 reaches 150, the same as at position 0, where its Left is
            // 50.
            right = std::max(right, horizontal_->position_ + child->Left() + child->Width());
            bottom = std::max(bottom, vertical_->position_ + child->Top() + child->Height());
            break;
        case alLeft:
            right = std::max(right, horizontal_->position_ + child->Left() + child->Width());
            break;
        case alTop:
            bottom = std::max(bottom, vertical_->position_ + child->Top() + child->Height());
            break;
        case alRight:
            // A right-aligned child sits at the far edge of the range, so measuring its Left would
            // feed the old range into the new one. Its width is added instead, and several such
            // children add up.
            rightAligned += child->Width();
            break;
        case alBottom:
            bottomAligned += child->Height();
            break;
        // A client-aligned child fills what the others leave, so it asks for no range of its own.
        case alClient:
            break;
        }
    }
    horizontal_->calculatedRange_ = right + rightAligned + horizontal_->margin_;
    vertical_->calculatedRange_ = bottom + bottomAligned + vertical_->margin_;
}

void TScrollBox::UpdateScrollBars() {
    // The flag turns away nested calls while the ranges and bars are being settled. During loading
    // nothing is measured, since the children and properties may be incomplete.
    if (updating_ || ComponentState().Contains(csLoading))
        return;
    updating_ = true;
    if (autoScroll_)
        CalculateRanges();
    // Showing one bar takes room from the other direction, so settle twice.
    for (int pass = 0; pass < 2; ++pass) {
        // With a border of 2, a 185 by 41 box has 181 by 37 inside. Ranges of 175 and 60 show just
        // the vertical bar in the first pass; in the second the width is 181 less kSize, so the
        // horizontal bar appears too if kSize is above 6.
        int border = borderStyle_ == bsSingle ? (Ctl3D() ? 2 : 1) : 0;
        int width = Width() - 2 * border - (vertical_->shown_ ? TControlScrollBar::kSize : 0);
        int height = Height() - 2 * border - (horizontal_->shown_ ? TControlScrollBar::kSize : 0);
        horizontal_->shown_ = horizontal_->visible_ && horizontal_->Range() > width;
        vertical_->shown_ = vertical_->visible_ && vertical_->Range() > height;
    }
    updating_ = false;
    horizontal_->SetPosition(horizontal_->position_);
    vertical_->SetPosition(vertical_->position_);
    Invalidate();
}

// Aligned children lie on the whole scrolled area at the current position, as the others do: a
// top-aligned strip reaches as far right as the farthest unaligned child.
void TScrollBox::AlignControls(TControl* first, TRect& area) {
    if (autoScroll_)
        CalculateRanges();
    // The area starts before the client origin by the scrolled distance and is never narrower than
    // the client. At position 30, with a client width of 181 and a range of 300, it runs from -30
    // to 270.
    area = Bounds(area.Left - horizontal_->position_, area.Top - vertical_->position_,
                  std::max(area.Width(), horizontal_->Range()), std::max(area.Height(), vertical_->Range()));
    TWinControl::AlignControls(first, area);
    // The children have just been placed, so their extents are measured again before the bars are
    // decided.
    UpdateScrollBars();
}

void TScrollBox::ScrollBy(int dx, int dy) {
    // Alignment is held off so that no child is laid out among others still at their old places.
    // Hidden children move as well and so keep their place relative to the rest.
    DisableAlign();
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        child->SetBounds(child->Left() + dx, child->Top() + dy, child->Width(), child->Height());
    }
    EnableAlign();
    Invalidate();
}

// Takes the click's distance along the bar and the bar's length, and treats kSize at each end as
// an arrow.
void TScrollBox::ScrollBarClicked(TControlScrollBar& bar, int along, int length) {
    constexpr int arrow = TControlScrollBar::kSize;
    int page = bar.Kind() == sbHorizontal ? ClientWidth() : ClientHeight();
    if (along < arrow) {
        bar.SetPosition(bar.Position() - bar.Increment());
    } else if (along >= length - arrow) {
        bar.SetPosition(bar.Position() + bar.Increment());
    } else {
        // The trough before or after the thumb.
        int track = length - 2 * arrow;
        // The thumb starts at the position's share of the track. With a track of 120, a range of
        // 300 and position 50 it starts 20 past the arrow: a click at 19 pages back, one at 20 or
        // beyond pages forward. The test on the range avoids a division by zero.
        int thumbStart = arrow + (bar.Range() > 0 ? track * bar.Position() / bar.Range() : 0);
        bar.SetPosition(bar.Position() + (along < thumbStart ? -page : page));
    }
}

void TScrollBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TWinControl::MouseDown(button, shift, x, y);
    if (button != mbLeft)
        return;
    // The bars lie just outside the client area, so a coordinate at or past its edge means a bar.
    // The corner where both bars meet passes neither test.
    if (horizontal_->shown_ && y >= ClientHeight() && x < ClientWidth())
        ScrollBarClicked(*horizontal_, x, ClientWidth());
    else if (vertical_->shown_ && x >= ClientWidth() && y < ClientHeight())
        ScrollBarClicked(*vertical_, y, ClientHeight());
}

} // namespace vcl
