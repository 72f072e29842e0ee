/*
 * Keeps the range and position of one scroll bar and has its box move the content. Changes to
 * margin, range or visibility go to the box's UpdateScrollBars, while a new position becomes a
 * ScrollBy along the bar's own axis.
 */
#include "platform/vcl/control_scroll_bar.h"

#include <algorithm>

#include "platform/vcl/class_publisher.h"
#include "platform/vcl/scroll_box.h"

namespace vcl {

VCL_PUBLISH(TControlScrollBar) {
    p.Property("Increment", &TControlScrollBar::Increment, &TControlScrollBar::SetIncrement);
    p.Property("Margin", &TControlScrollBar::Margin, &TControlScrollBar::SetMargin);
    p.Property("Position", &TControlScrollBar::Position, &TControlScrollBar::SetPosition);
    p.Property("Range", &TControlScrollBar::Range, &TControlScrollBar::SetRange);
    p.Property("Tracking", &TControlScrollBar::Tracking, &TControlScrollBar::SetTracking);
    p.Property("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible);
}

int TControlScrollBar::Range() const {
    return box_.AutoScroll() ? calculatedRange_ : range_;
}

int TControlScrollBar::MaxPosition() const {
    int extent = kind_ == sbHorizontal ? box_.ClientWidth() : box_.ClientHeight();
    // A range of 500 in a client height of 200 gives 300; a range of 150 gives 0, not -50.
    return std::max(0, Range() - extent);
}

void TControlScrollBar::SetMargin(int margin) {
    margin_ = margin;
    box_.UpdateScrollBars();
}

void TControlScrollBar::SetRange(int range) {
    // Must be off for the new value to count, since Range() ignores range_ while the box scrolls
    // automatically.
    box_.autoScroll_ = false;
    range_ = range;
    box_.UpdateScrollBars();
}

void TControlScrollBar::SetVisible(bool visible) {
    visible_ = visible;
    box_.UpdateScrollBars();
}

void TControlScrollBar::SetPosition(int position) {
    if (box_.ComponentState().Contains(csLoading)) {
        // Kept unclamped while loading and without scrolling the box.
        position_ = position;
        return;
    }
    position = std::clamp(position, 0, MaxPosition());
    if (position == position_)
        return;
    // Content moves against the position: going from 0 to 30 scrolls it by -30.
    int delta = position_ - position;
    position_ = position;
    if (kind_ == sbHorizontal)
        box_.ScrollBy(delta, 0);
    else
        box_.ScrollBy(0, delta);
}

void TControlScrollBar::Assign(const TPersistent* source) {
    auto* bar = dynamic_cast<const TControlScrollBar*>(source);
    if (!bar) {
        TPersistent::Assign(source);
        return;
    }
    increment_ = bar->increment_;
    margin_ = bar->margin_;
    range_ = bar->range_;
    visible_ = bar->visible_;
    tracking_ = bar->tracking_;
    box_.UpdateScrollBars();
    // Goes through SetPosition, after the other values are in place, so the position is clamped to
    // this box's own limits and the content really scrolls.
    SetPosition(bar->position_);
}

} // namespace vcl
