/*
 * Keeps a position between Min and Max and translates it to and from pixels along the channel.
 * Keys, mouse and program all go through SetPosition, which clamps the value, asks for a repaint
 * and raises OnChange if it differs. While the bar is being read, values are stored unchecked, and
 * Loaded brings the position into range at the end. Offset and PositionAt are inverses over the
 * same channel length, so thumb and mouse agree.
 */
#include "platform/vcl/track_bar.h"

#include <algorithm>
#include <cmath>

#include "platform/vcl/class_publisher.h"
#include "platform/win/messages.h"

namespace vcl {

VCL_PUBLISH(TTrackBar) {
    p.Property("Align", &TTrackBar::Align, &TTrackBar::SetAlign);
    p.Property("Ctl3D", &TTrackBar::Ctl3D, &TTrackBar::SetCtl3D);
    p.Property("Enabled", &TTrackBar::Enabled, &TTrackBar::SetEnabled);
    p.Property("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency);
    p.Property("LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize);
    p.Property("Max", &TTrackBar::Max, &TTrackBar::SetMax);
    p.Property("Min", &TTrackBar::Min, &TTrackBar::SetMin);
    p.Property("Orientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation);
    p.Property("PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize);
    p.Property("ParentCtl3D", &TTrackBar::ParentCtl3D, &TTrackBar::SetParentCtl3D);
    p.Property("ParentShowHint", &TTrackBar::ParentShowHint, &TTrackBar::SetParentShowHint);
    p.Property("Position", &TTrackBar::Position, &TTrackBar::SetPosition);
    p.Property("ShowHint", &TTrackBar::ShowHint, &TTrackBar::SetShowHint);
    p.Property("TabOrder", &TTrackBar::TabOrder, &TTrackBar::SetTabOrder);
    p.Property("TabStop", &TTrackBar::TabStop, &TTrackBar::SetTabStop);
    p.Property("ThumbLength", &TTrackBar::ThumbLength, &TTrackBar::SetThumbLength);
    p.Property("TickMarks", &TTrackBar::TickMarks, &TTrackBar::SetTickMarks);
    p.Property("TickStyle", &TTrackBar::TickStyle, &TTrackBar::SetTickStyle);
    p.Property("Visible", &TTrackBar::Visible, &TTrackBar::SetVisible);
    p.Property("OnChange", &TTrackBar::OnChange, &TTrackBar::SetOnChange);
    p.Property("OnEnter", &TTrackBar::OnEnter, &TTrackBar::SetOnEnter);
    p.Property("OnExit", &TTrackBar::OnExit, &TTrackBar::SetOnExit);
    p.Property("OnKeyDown", &TTrackBar::OnKeyDown, &TTrackBar::SetOnKeyDown);
}

namespace {

// The channel keeps clear of the ends by half a thumb and a little.
constexpr int kChannelMargin = 8;
// Odd, so that the thumb has a middle pixel with five on either side.
constexpr int kThumbBreadth = 11;

} // namespace

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 150, 45);
    SetTabStop(true);
}

void TTrackBar::SetRange(int min, int max) {
    // Min and Max arrive one at a time while reading: a Min of 20 would fail the check below while
    // Max is still the default 10.
    if (ComponentState().Contains(csLoading)) {
        min_ = min;
        max_ = max;
        return;
    }
    if (max < min)
        throw EInvalidOperation("Property value out of range");
    min_ = min;
    max_ = max;
    Invalidate();
    // Clamps the old position to the new range: with position 8, a Max of 5 moves it to 5 and
    // raises OnChange. A position still inside stays and raises nothing.
    SetPosition(position_);
}

void TTrackBar::SetMin(int min) {
    SetRange(min, max_);
}

void TTrackBar::SetMax(int max) {
    SetRange(min_, max);
}

void TTrackBar::SetPosition(int position) {
    // Stored as it is, since the range it belongs to may not have been read yet.
    if (ComponentState().Contains(csLoading)) {
        position_ = position;
        return;
    }
    position = std::clamp(position, min_, max_);
    if (position == position_)
        return;
    // Set before OnChange is raised, so a handler reads the new position, and setting the same
    // value again from the handler ends at the test above.
    position_ = position;
    Invalidate();
    onChange_(this);
}

void TTrackBar::Loaded() {
    TWinControl::Loaded();
    // The range was not checked while reading, and std::clamp needs its upper bound to be no less
    // than the lower; a Max below Min therefore gives Min. The field is set directly, so OnChange
    // stays quiet.
    position_ = std::clamp(position_, min_, std::max(min_, max_));
}

void TTrackBar::SetFrequency(int frequency) {
    if (frequency != frequency_) {
        frequency_ = frequency;
        Invalidate();
    }
}

void TTrackBar::SetOrientation(TTrackBarOrientation orientation) {
    if (orientation == orientation_)
        return;
    orientation_ = orientation;
    // Turning the bar turns its bounds too.
    if (!ComponentState().Contains(csLoading))
        SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

void TTrackBar::SetTickMarks(TTickMark marks) {
    if (marks != tickMarks_) {
        tickMarks_ = marks;
        Invalidate();
    }
}

void TTrackBar::SetTickStyle(TTickStyle style) {
    if (style != tickStyle_) {
        tickStyle_ = style;
        Invalidate();
    }
}

void TTrackBar::SetThumbLength(int length) {
    if (length != thumbLength_) {
        thumbLength_ = length;
        Invalidate();
    }
}

TRect TTrackBar::ChannelRect() const {
    if (orientation_ == trHorizontal)
        return {kChannelMargin, kChannelMargin, ClientWidth() - kChannelMargin, kChannelMargin + 4};
    return {kChannelMargin, kChannelMargin, kChannelMargin + 4, ClientHeight() - kChannelMargin};
}

int TTrackBar::Offset(int position) const {
    TRect channel = ChannelRect();
    // The last pixel of the channel stands for Max, hence one less than its size. With a client
    // width of 150 the channel runs from 8 to 142 and length is 133; position 5 of 0 to 10 is then
    // 66.5, rounded to 67.
    int length = (orientation_ == trHorizontal ? channel.Width() : channel.Height()) - 1;
    // An empty range would divide by zero; the thumb then stays at the start.
    if (max_ == min_)
        return 0;
    return int(std::lround(double(position - min_) * length / (max_ - min_)));
}

TRect TTrackBar::ThumbRect() const {
    TRect channel = ChannelRect();
    int half = kThumbBreadth / 2;
    // With the default thumb length of 20 the thumb covers 2 to 18 across the bar, centred on the
    // channel at 8 to 12.
    int length = thumbLength_ - 4;
    if (orientation_ == trHorizontal) {
        int centre = channel.Left + Offset(position_);
        return {centre - half, 2, centre + half + 1, 2 + length};
    }
    int centre = channel.Top + Offset(position_);
    return {2, centre - half, 2 + length, centre + half + 1};
}

int TTrackBar::PositionAt(TPoint point) const {
    TRect channel = ChannelRect();
    bool horizontal = orientation_ == trHorizontal;
    int length = (horizontal ? channel.Width() : channel.Height()) - 1;
    int along = horizontal ? point.X - channel.Left : point.Y - channel.Top;
    // A bar too small for a channel has no pixels to divide by.
    if (length <= 0)
        return min_;
    // Points beyond the ends count as the ends, so a drag past them gives Min or Max. With a
    // length of 133 and a range of 0 to 10, a point 67 pixels along gives 5.04, rounded to 5.
    return min_ + int(std::lround(double(std::clamp(along, 0, length)) * (max_ - min_) / length));
}

// Returns true for the keys the bar uses, even when the thumb is already at the end and does not
// move. SetPosition keeps the steps within the range.
bool TTrackBar::ControlKey(win::WORD key) {
    switch (key) {
    case win::VK_LEFT:
    case win::VK_UP:
        SetPosition(position_ - lineSize_);
        return true;
    case win::VK_RIGHT:
    case win::VK_DOWN:
        SetPosition(position_ + lineSize_);
        return true;
    case win::VK_PRIOR:
        SetPosition(position_ - pageSize_);
        return true;
    case win::VK_NEXT:
        SetPosition(position_ + pageSize_);
        return true;
    case win::VK_HOME:
        SetPosition(min_);
        return true;
    case win::VK_END:
        SetPosition(max_);
        return true;
    default:
        return false;
    }
}

void TTrackBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TWinControl::MouseDown(button, shift, x, y);
    if (button != mbLeft)
        return;
    if (ThumbRect().Contains({x, y})) {
        dragging_ = true;
        return;
    }
    // A click beside the thumb pages towards it.
    int target = PositionAt({x, y});
    // The step stops at the click and does not jump over it: from position 2 with a page of 2, a
    // click at 9 moves to 4, a click at 3 to 3.
    if (target < position_)
        SetPosition(std::max(target, position_ - pageSize_));
    else if (target > position_)
        SetPosition(std::min(target, position_ + pageSize_));
}

void TTrackBar::MouseMove(TShiftState shift, int x, int y) {
    TWinControl::MouseMove(shift, x, y);
    if (dragging_)
        SetPosition(PositionAt({x, y}));
}

void TTrackBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TWinControl::MouseUp(button, shift, x, y);
    if (button == mbLeft)
        dragging_ = false;
}

} // namespace vcl
